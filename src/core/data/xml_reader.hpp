#pragma once
// The month and colour files read through libxml2's streaming (SAX2)
// interface straight into the caller's model: no tree is built. Texts reach
// the caller as Shift_JIS bytes, each converted once; names are ASCII.
#include <span>
#include <string>
#include <string_view>

#include "core/data/atomic_file.hpp"

namespace pebble {

struct XmlAttribute {
    std::string_view name;
    std::string_view raw;  // as libxml2 hands it over: UTF-8, "&" kept as "&#38;"

    // The value in Shift_JIS.
    std::string Value() const;
};

// What a file's elements mean to its reader. `depth` is 0 for the document
// element. Elements inside one whose text is collected are not reported.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // True to collect the element's text: that of all its descendants, as
    // the DOM's text property gives it, handed to ElementText at its end.
    virtual bool StartElement(int depth, std::string_view name, std::span<const XmlAttribute> attributes) = 0;
    virtual void ElementText(std::string text) = 0;
};

struct XmlRead {
    bool parsed = false;  // well-formed, with a document element and no document type
    // The file held bytes that carry no character; they read as stand-ins
    // and are written back as they were.
    bool strayBytes = false;
    std::string error;  // why it did not parse, when it did not
};

// Feeds the handler the file's elements in document order. Nothing is parsed
// when the file is missing, unreadable or has a document type (no entity of
// any kind is ever expanded or fetched); a single text has no limit but the
// file's; a file that turns out not to be
// well-formed may have fed the handler part of it: its reader throws that
// away. `seen`, when given, gets what the read saw of the file (without its
// bytes): missing or unreadable, and which file it was.
XmlRead ReadXml(std::string_view bytes, XmlHandler& handler);
XmlRead ReadXmlFile(const std::string& path, XmlHandler& handler, FileRead* seen = nullptr);

}  // namespace pebble
