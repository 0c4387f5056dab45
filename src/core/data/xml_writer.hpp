#pragma once
// The month and colour files written straight from the model: Shift_JIS
// bytes with an XML declaration, no whitespace of our own, each text
// converted once. The layout is the one libxml2's serialiser gave these
// files, byte for byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pebble {

// An element or attribute name: an ASCII literal, so that a value cannot
// take its place.
class XmlName {
public:
    // Not explicit: a literal at the call site is the name.
    template <std::size_t N>
    consteval XmlName(const char (&name)[N]) : text_(name, N - 1) {}

    std::string_view Text() const { return text_; }

private:
    std::string_view text_;
};

class XmlWriter {
public:
    XmlWriter();  // the XML declaration

    // Before the document element only.
    void Instruction(std::string_view target, std::string_view data);
    // Names are ASCII literals; values and texts Shift_JIS. Attributes go
    // right after their element's Open.
    void Open(std::string_view name);
    void Attribute(XmlName name, std::string_view value);
    void Text(std::string_view text);
    void Close();

    // The file's bytes, once every element is closed.
    const std::string& Bytes() const { return out_; }

private:
    void EndStartTag();

    std::string out_;
    std::vector<std::string_view> open_;
    bool inStartTag_ = false;
};

}  // namespace pebble
