#include "core/data/xml_writer.hpp"

#include <string>

#include "core/text/cp932.hpp"

namespace pebble {

namespace {

enum class Escape { kText, kAttribute };

// Appends Shift_JIS text as the file stores it. XML 1.0 has no way to carry
// the control characters other than TAB, LF and CR, not even as character
// references, and a file holding one would no longer load: they become "?".
// A character with duplicate codes is written in the code page's own form,
// one it cannot write as a character reference, and a byte that starts no
// character (a stray byte read from a file) as it is.
void AppendText(std::string& out, std::string_view text, Escape escape) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length;) {
        const unsigned char c = in[i];
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '&': out += "&amp;"; continue;
            case '\r': out += "&#13;"; continue;
            case '\t': out += escape == Escape::kAttribute ? "&#9;" : "\t"; continue;
            case '\n': out += escape == Escape::kAttribute ? "&#10;" : "\n"; continue;
            case '"': out += escape == Escape::kAttribute ? "&quot;" : "\""; continue;
            default: out += c < 0x20 ? '?' : static_cast<char>(c); continue;
            }
        }
        const cp932::Stored s = cp932::StoredForm(in + i, length - i);
        if (s.read == 0) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        i += s.read;
        if (s.form == cp932::kNoForm) {
            out += "&#" + std::to_string(static_cast<unsigned long>(s.cp)) + ";";
        } else {
            if (s.form > 0xFF) out += static_cast<char>(s.form >> 8);
            out += static_cast<char>(s.form & 0xFF);
        }
    }
}

}  // namespace

XmlWriter::XmlWriter() : out_("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n") {}

void XmlWriter::Instruction(std::string_view target, std::string_view data) {
    out_ += "<?";
    out_ += target;
    if (!data.empty()) {
        out_ += ' ';
        out_ += data;
    }
    out_ += "?>\n";
}

void XmlWriter::EndStartTag() {
    if (inStartTag_) out_ += '>';
    inStartTag_ = false;
}

void XmlWriter::Open(std::string_view name) {
    EndStartTag();
    out_ += '<';
    out_ += name;
    open_.push_back(name);
    inStartTag_ = true;
}

void XmlWriter::Attribute(XmlName name, std::string_view value) {
    out_ += ' ';
    out_ += name.Text();
    out_ += "=\"";
    AppendText(out_, value, Escape::kAttribute);
    out_ += '"';
}

// An empty text makes no node, so the element stays empty ("<e/>").
void XmlWriter::Text(std::string_view text) {
    if (text.empty()) return;
    EndStartTag();
    AppendText(out_, text, Escape::kText);
}

void XmlWriter::Close() {
    if (inStartTag_) {
        out_ += "/>";
        inStartTag_ = false;
    } else {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
    }
    open_.pop_back();
    if (open_.empty()) out_ += '\n';
}

}  // namespace pebble
