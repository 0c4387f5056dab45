#include "core/data/xml_reader.hpp"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstddef>
#include <mutex>
#include <vector>

#include "core/text/cp932.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

// No file of ours refers to anything outside itself.
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// libxml2's encoding handler, answering as its iconv handler does: -1 when
// out of room, else 0 (a character cut by the chunk's end waits for the next
// chunk). A byte without a character never fails the parse: it goes on as
// its stand-in, so one stray byte does not lose the whole file; the parse
// finds the stand-ins in what it is handed.
int Cp932Input(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    const auto inLen = static_cast<std::size_t>(*inlen);
    const auto outLen = static_cast<std::size_t>(*outlen);
    std::size_t read = 0, written = 0;
    for (;;) {
        const cp932::Converted c = cp932::ToUtf8(in + read, inLen - read, out + written, outLen - written, false);
        read += c.read;
        written += c.written;
        if (c.stop != cp932::Stop::kNoCharacter) {
            *inlen = static_cast<int>(read);
            *outlen = static_cast<int>(written);
            return c.stop == cp932::Stop::kOutOfRoom ? -1 : 0;
        }
        if (outLen - written < cp932::kKeptByteLength) {
            *inlen = static_cast<int>(read);
            *outlen = static_cast<int>(written);
            return -1;
        }
        cp932::PutKeptByte(in[read], out + written);
        written += cp932::kKeptByteLength;
        ++read;
    }
}

void InitLibxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // Files declare Shift_JIS but mean code page 932 (wave dash, NEC
        // specials); the handler reads them by the same tables as the
        // model's text conversions.
        xmlNewCharEncodingHandler("CP932", Cp932Input, nullptr);
        xmlAddEncodingAlias("CP932", "Shift_JIS");
        xmlSetExternalEntityLoader(RefuseExternal);
    });
}

// libxml2 tells formatting blanks from text by looking at the node being
// built: a blank run before a start or end tag is dropped unless the element
// is still empty, or holds text first or last. No tree is built here, so
// each open element is a stand-in node whose first and last child point to
// one of the two children below, which is all that test reads; blanks then
// read as they always did.
struct Parse {
    Parse(XmlHandler& h, xmlParserCtxtPtr c) : handler(h), ctxt(c) {
        textChild.type = XML_TEXT_NODE;
        otherChild.type = XML_COMMENT_NODE;
    }

    XmlHandler& handler;
    xmlParserCtxtPtr ctxt;
    xmlNode textChild{};
    xmlNode otherChild{};
    std::vector<xmlNode> open;  // the stand-ins of the open elements
    std::vector<XmlAttribute> attributes;
    int collecting = -1;  // depth of the element whose text is collected
    std::string text;     // UTF-8
    std::string refused;  // why the file is not read, when it was refused
    bool sawRoot = false;
    bool strayBytes = false;  // a stand-in of a byte without a character was handed over

    void Saw(std::string_view utf8) {
        if (!strayBytes) strayBytes = cp932::HoldsKeptByte(utf8);
    }

    void Child(xmlNode* kind) {
        if (open.empty()) return;
        xmlNode& parent = open.back();
        if (parent.children == nullptr) parent.children = kind;
        parent.last = kind;
    }

    void Refuse(std::string why) {
        refused = std::move(why);
        xmlStopParser(ctxt);
    }
};

Parse& Of(void* ctx) { return *static_cast<Parse*>(ctx); }

std::string_view View(const xmlChar* s) { return s != nullptr ? reinterpret_cast<const char*>(s) : ""; }

void StartElement(void* ctx, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
                  int attributeCount, int, const xmlChar** attributes) {
    Parse& p = Of(ctx);
    p.Child(&p.otherChild);
    p.open.emplace_back().type = XML_ELEMENT_NODE;
    p.ctxt->node = &p.open.back();
    p.sawRoot = true;
    p.attributes.clear();
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + std::ptrdiff_t{5} * i;  // five pointers an attribute
        p.attributes.push_back(
            {View(a[0]), std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]))});
        p.Saw(p.attributes.back().raw);
    }
    if (p.collecting >= 0) return;
    const int depth = static_cast<int>(p.open.size()) - 1;
    if (p.handler.StartElement(depth, View(localName), p.attributes)) {
        p.collecting = depth;
        p.text.clear();
    }
}

void EndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    Parse& p = Of(ctx);
    const int depth = static_cast<int>(p.open.size()) - 1;
    if (depth == p.collecting) {
        p.collecting = -1;
        p.handler.ElementText(Utf8ToSjisKeeping(p.text));
    }
    p.open.pop_back();
    p.ctxt->node = p.open.empty() ? nullptr : &p.open.back();
}

void Characters(void* ctx, const xmlChar* ch, int len) {
    Parse& p = Of(ctx);
    if (p.open.empty()) return;
    const std::string_view text(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len));
    p.Saw(text);
    p.Child(&p.textChild);
    if (p.collecting >= 0) p.text.append(text);
}

void CData(void* ctx, const xmlChar* ch, int len) {
    Parse& p = Of(ctx);
    const std::string_view text(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len));
    p.Saw(text);
    p.Child(&p.otherChild);
    if (p.collecting >= 0) p.text.append(text);
}

void OtherNode(void* ctx, const xmlChar* value) {
    Parse& p = Of(ctx);
    p.Saw(View(value));
    p.Child(&p.otherChild);
}
void Instruction(void* ctx, const xmlChar*, const xmlChar* data) { OtherNode(ctx, data); }
void Blanks(void*, const xmlChar*, int) {}

// A document type is refused as soon as it starts: nothing of it is read.
void DocumentType(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    Of(ctx).Refuse("a document type declaration, refused for safety");
}

// What the parser found wrong, with its line.
std::string ParseError(xmlParserCtxtPtr ctxt) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    if (e == nullptr || e->message == nullptr) return "not a well-formed XML file";
    std::string message = e->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return "line " + std::to_string(e->line) + ": " + message;
}

xmlSAXHandler MakeHandler() {
    xmlSAXHandler h{};
    h.initialized = XML_SAX2_MAGIC;
    h.startElementNs = StartElement;
    h.endElementNs = EndElement;
    h.characters = Characters;
    h.ignorableWhitespace = Blanks;
    h.cdataBlock = CData;
    h.comment = OtherNode;
    h.processingInstruction = Instruction;
    h.internalSubset = DocumentType;
    h.externalSubset = DocumentType;
    return h;
}

}  // namespace

std::string XmlAttribute::Value() const {
    if (raw.find('&') == std::string_view::npos) return Utf8ToSjisKeeping(raw);
    std::string plain;
    plain.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        plain += raw[i];
        if (raw.compare(i, 5, "&#38;") == 0) i += 4;
    }
    return Utf8ToSjisKeeping(plain);
}

XmlRead ReadXml(std::string_view bytes, XmlHandler& handler) {
    InitLibxml();
    if (bytes.empty()) return {false, false, "an empty file"};
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {false, false, "too large"};
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (ctxt == nullptr) return {false, false, "out of memory"};
    static const xmlSAXHandler kHandler = MakeHandler();
    *ctxt->sax = kHandler;
    // Never NOENT (entity expansion). HUGE lifts the limits on one text (a
    // long memo of another program must read whole); what it also lifts
    // matters only with a document type, which is refused at its start, and
    // the file itself is capped in size.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    Parse parse(handler, ctxt);
    ctxt->userData = &parse;
    xmlParseDocument(ctxt);
    XmlRead read;
    read.parsed = ctxt->wellFormed && parse.refused.empty() && parse.sawRoot;
    read.strayBytes = parse.strayBytes;
    if (!read.parsed)
        read.error = !parse.refused.empty() ? parse.refused
                     : !ctxt->wellFormed    ? ParseError(ctxt)
                                            : "no document element";
    ctxt->node = nullptr;
    xmlFreeParserCtxt(ctxt);
    return read;
}

XmlRead ReadXmlFile(const std::string& path, XmlHandler& handler, FileRead* seen) {
    FileRead file = ReadFile(path);
    XmlRead read;
    if (file.status == ReadStatus::Read) read = ReadXml(file.bytes, handler);
    if (seen != nullptr) {
        *seen = std::move(file);
        seen->bytes.clear();
    }
    return read;
}

}  // namespace pebble
