#pragma once
// A small RAII wrapper over the libxml2 tree, just what the month and colour
// files need. Texts cross this boundary as Shift_JIS bytes; names are ASCII.
// Files are written in Shift_JIS with an XML declaration and no whitespace
// nodes of our own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/atomic_file.hpp"
#include "core/data/save_result.hpp"

struct _xmlNode;
struct _xmlDoc;

namespace pebble {

// Any node of a document; only elements have names, attributes and children
// worth reading. A null node is false.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(_xmlNode* node) : node_(node) {}
    explicit operator bool() const { return node_ != nullptr; }

    bool IsElement() const;
    std::string Name() const;
    // The text of all descendants, as the DOM's text property gives it.
    std::string Text() const;
    // (name, value) in document order.
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    // Every child node in document order, elements or not.
    std::vector<XmlElement> Children() const;
    XmlElement FirstElementChild() const;
    XmlElement NextElementSibling() const;

    XmlElement AppendChild(std::string_view name);
    void SetAttribute(std::string_view name, std::string_view value);
    void AppendText(std::string_view text);

private:
    _xmlNode* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();  // an empty document

    // The parsed file, or nothing when it is missing, unreadable, not
    // well-formed, or carries a document type (no entity of any kind is
    // ever expanded or fetched). A loaded document is for reading only.
    // `seen`, when given, gets what the read saw of the file (without its
    // bytes): missing or unreadable, and which file it was.
    static std::optional<XmlDocument> Load(const std::string& path, FileRead* seen = nullptr);
    static std::optional<XmlDocument> Parse(std::string_view bytes);

    // The file held bytes that carry no character; they read as stand-ins
    // and are written back as they were.
    bool StrayBytes() const { return strayBytes_; }

    void AppendProcessingInstruction(std::string_view target, std::string_view data);
    XmlElement CreateRoot(std::string_view name);
    XmlElement Root() const;

    // The Shift_JIS file text, or nothing when it cannot be encoded.
    std::optional<std::string> Serialize() const;
    SaveResult Save(const std::string& path) const;

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    std::unique_ptr<_xmlDoc, Free> doc_;
    bool strayBytes_ = false;
};

}  // namespace pebble
