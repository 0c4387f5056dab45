#include "core/data/xml_document.hpp"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>

#include "core/data/atomic_file.hpp"
#include "core/text/cp932.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

// No file of ours refers to anything outside itself.
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Set by the input handler when it kept a stray byte; read per parse.
thread_local bool strayBytes = false;

// libxml2's encoding handlers, answering as its iconv handler does: -1 when
// out of room, else 0 (a character cut by the chunk's end waits for the next
// chunk). A byte without a character never fails the parse: it goes on as
// its stand-in, so one stray byte does not lose the whole file.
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
        strayBytes = true;
    }
}

// -2 for a character the code page lacks (libxml2 then writes a character
// reference); a stand-in becomes its byte again.
int Cp932Output(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    const auto inLen = static_cast<std::size_t>(*inlen);
    const auto outLen = static_cast<std::size_t>(*outlen);
    std::size_t read = 0, written = 0;
    int result = 0;
    for (;;) {
        const cp932::Converted c = cp932::FromUtf8(in + read, inLen - read, out + written, outLen - written);
        read += c.read;
        written += c.written;
        if (c.stop == cp932::Stop::kOutOfRoom) result = -1;
        if (c.stop != cp932::Stop::kNoCharacter) break;
        const int kept = cp932::KeptByte(in + read, inLen - read);
        if (kept < 0) {
            result = -2;
            break;
        }
        if (written == outLen) {
            result = -1;
            break;
        }
        out[written++] = static_cast<unsigned char>(kept);
        read += cp932::kKeptByteLength;
    }
    *inlen = static_cast<int>(read);
    *outlen = static_cast<int>(written);
    return result;
}

void InitLibxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // Files declare Shift_JIS but mean code page 932 (wave dash, NEC
        // specials); the handler maps them both ways without loss, by the
        // same tables as the model's text conversions.
        xmlNewCharEncodingHandler("CP932", Cp932Input, Cp932Output);
        xmlAddEncodingAlias("CP932", "Shift_JIS");
        xmlSetExternalEntityLoader(RefuseExternal);
    });
}

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string FromXml(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// The node's content, converted to Shift_JIS. A node holding a single text
// node (nearly every attribute and element of the files) is read in place
// rather than through libxml2's copy.
std::string ContentOf(xmlNode* node) {
    if (const xmlNode* only = node->children; only && !only->next && only->type == XML_TEXT_NODE && only->content)
        return Utf8ToSjisKeeping(reinterpret_cast<const char*>(only->content));
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = Utf8ToSjisKeeping(FromXml(content));
    xmlFree(content);
    return text;
}

// The UTF-8 form of a model text that the file can hold. XML 1.0 has no way
// to carry the control characters other than TAB, LF and CR, not even as
// character references, and a file holding one would no longer load; they
// become "?", as any character that cannot be carried over does.
std::string StorableText(std::string_view sjis) {
    std::string utf8 = SjisToUtf8Keeping(sjis);
    for (char& c : utf8) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
    }
    return utf8;
}

}  // namespace

bool XmlElement::IsElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

std::string XmlElement::Name() const { return IsElement() ? FromXml(node_->name) : std::string(); }

std::string XmlElement::Text() const { return node_ ? ContentOf(node_) : std::string(); }

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!IsElement()) return out;
    for (xmlAttr* a = node_->properties; a; a = a->next)
        out.emplace_back(FromXml(a->name), ContentOf(reinterpret_cast<xmlNode*>(a)));
    return out;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (xmlNode* c = node_->children; c; c = c->next) out.emplace_back(c);
    return out;
}

XmlElement XmlElement::FirstElementChild() const { return XmlElement(node_ ? xmlFirstElementChild(node_) : nullptr); }

XmlElement XmlElement::NextElementSibling() const {
    return XmlElement(node_ ? xmlNextElementSibling(node_) : nullptr);
}

XmlElement XmlElement::AppendChild(std::string_view name) {
    xmlNode* child = xmlNewDocNode(node_->doc, nullptr, X(std::string(name)), nullptr);
    return XmlElement(xmlAddChild(node_, child));
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    // xmlNewProp stores the value as plain text: no entity is parsed out of it.
    xmlNewProp(node_, X(std::string(name)), X(StorableText(value)));
}

void XmlElement::AppendText(std::string_view text) {
    if (text.empty()) return;
    const std::string utf8 = StorableText(text);
    xmlAddChild(node_, xmlNewDocTextLen(node_->doc, X(utf8), static_cast<int>(utf8.size())));
}

void XmlDocument::Free::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlDocument::XmlDocument() {
    InitLibxml();
    doc_.reset(xmlNewDoc(X("1.0")));
}

std::optional<XmlDocument> XmlDocument::Load(const std::string& path, FileRead* seen) {
    FileRead file = ReadFile(path);
    std::optional<XmlDocument> doc;
    if (file.status == ReadStatus::Read) doc = Parse(file.bytes);
    if (seen != nullptr) {
        *seen = std::move(file);
        seen->bytes.clear();
    }
    return doc;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view bytes) {
    InitLibxml();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    // Never NOENT (entity expansion) nor HUGE (lifts the size and depth limits).
    // COMPACT keeps short texts inside their nodes: loaded documents are only read.
    constexpr int kOptions =
        XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    strayBytes = false;
    XmlDocument doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kOptions));
    doc.strayBytes_ = strayBytes;
    if (!doc.doc_ || doc.doc_->intSubset || doc.doc_->extSubset || !xmlDocGetRootElement(doc.doc_.get()))
        return std::nullopt;
    return doc;
}

void XmlDocument::AppendProcessingInstruction(std::string_view target, std::string_view data) {
    xmlNode* pi = xmlNewDocPI(doc_.get(), X(std::string(target)), X(std::string(data)));
    xmlAddChild(reinterpret_cast<xmlNode*>(doc_.get()), pi);
}

XmlElement XmlDocument::CreateRoot(std::string_view name) {
    xmlNode* root = xmlNewDocNode(doc_.get(), nullptr, X(std::string(name)), nullptr);
    xmlDocSetRootElement(doc_.get(), root);
    return XmlElement(root);
}

XmlElement XmlDocument::Root() const { return XmlElement(xmlDocGetRootElement(doc_.get())); }

std::optional<std::string> XmlDocument::Serialize() const {
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc_.get(), &mem, &size, "Shift_JIS", 0);
    if (!mem) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
    xmlFree(mem);
    return out;
}

SaveResult XmlDocument::Save(const std::string& path) const {
    const auto bytes = Serialize();
    if (!bytes) return SaveResult{false, "cannot encode the document for " + path};
    return WriteFileAtomically(path, *bytes);
}

}  // namespace pebble
