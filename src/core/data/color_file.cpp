/*
 * Reads and writes the colour file, an XML document with a button group and a font group, each
 * mapping colour names to RGB values. ColorReader is driven by ReadXmlFile's callbacks and
 * collects both groups; ReadColorFile then lays them over the table. The three-argument
 * WriteColorFile holds the folder lock, reads the file again and applies only what the user
 * changed relative to `base`, so entries saved meanwhile by another process survive. The
 * two-argument WriteColorFile writes a table as it stands.
 */
#include "core/data/color_file.hpp"

#include "core/data/atomic_file.hpp"
#include "core/data/paths.hpp"
#include "core/data/xml_reader.hpp"
#include "core/data/xml_writer.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

// Under the document element's first element, the first group counts when
// it is `button` and the next one when it is `font`. Every item element of
// a group, whatever its name: text is the colour name, R, G and B the
// components (missing ones 0, only the low 8 bits count).
class ColorReader final : public XmlHandler {
public:
    // Returns true only for an item of a counted group, which is the only case where group_ is
    // non-null, and ElementText dereferences it.
    bool StartElement(int depth, std::string_view name, std::span<const XmlAttribute> attributes) override {
        if (depth == 1) {
            ++firsts_;
        } else if (depth == 2 && firsts_ == 1) {
            ++groups_;
            // With <root><color><font/><button/></color></root>, the first group is not `button`
            // and the second is not `font`, so neither group is read.
            group_ = groups_ == 1 && name == "button" ? &buttons : groups_ == 2 && name == "font" ? &fonts : nullptr;
        } else if (depth == 3 && firsts_ == 1 && group_ != nullptr) {
            r_ = g_ = b_ = 0;
            for (const XmlAttribute& a : attributes) {
                if (a.name == "R") r_ = LeadingInt(a.Value());
                else if (a.name == "G") g_ = LeadingInt(a.Value());
                else if (a.name == "B") b_ = LeadingInt(a.Value());
            }
            return true;
        }
        return false;
    }

    // A name that appears twice keeps its last value.
    void ElementText(std::string text) override { (*group_)[std::move(text)] = Rgb(r_, g_, b_); }

    ColorMap buttons;
    ColorMap fonts;

private:
    int firsts_ = 0;
    int groups_ = 0;
    ColorMap* group_ = nullptr;
    int r_ = 0, g_ = 0, b_ = 0;
};

void SaveGroup(XmlWriter& out, const char* groupName, const ColorMap& colors) {
    out.Open(groupName);
    for (const auto& [name, value] : colors) {
        out.Open("name");
        out.Attribute("R", std::to_string(RedOf(value)));
        out.Attribute("G", std::to_string(GreenOf(value)));
        out.Attribute("B", std::to_string(BlueOf(value)));
        out.Text(name);
        out.Close();
    }
    out.Close();
}

}  // namespace

std::string ColorFilePath(const std::string& folder) { return JoinPath(folder, kColorFileName); }

bool ReadColorFile(ColorTable& table, const std::string& path) {
    ColorReader reader;
    if (!ReadXmlFile(path, reader).parsed) return false;
    // Names from the file overwrite the same names in the table; names found only in the table
    // stay.
    for (auto& [name, value] : reader.buttons) table.buttonColors[name] = value;
    for (auto& [name, value] : reader.fonts) table.fontColors[name] = value;
    return true;
}

SaveResult WriteColorFile(const ColorTable& table, const std::string& path) {
    XmlWriter out;
    out.Open("root");
    out.Open("color");
    SaveGroup(out, "button", table.buttonColors);
    SaveGroup(out, "font", table.fontColors);
    out.Close();
    out.Close();
    return WriteFileAtomically(path, out.Bytes());
}

SaveResult WriteColorFile(ColorTable& table, const ColorTable& base, const std::string& path) {
    // The lock is held across the read and the write, so no other save can run between them.
    const FolderLock lock(path);
    if (!lock.Held()) return SaveResult{false, lock.Error()};
    ColorTable merged;
    // A missing or unreadable file starts from `base`.
    if (!ReadColorFile(merged, path)) merged = base;
    for (const ColorGroup g : {ColorGroup::Button, ColorGroup::Font}) {
        for (const auto& [name, value] : table.Group(g)) {
            const auto was = base.Group(g).find(name);
            // Only changed values are written. Example: base red=1 and file red=2; a table red=1
            // keeps the file's 2, while a table red=3 writes 3.
            if (was == base.Group(g).end() || was->second != value) merged.Group(g)[name] = value;
        }
        // A name the user removed since `base` is removed from the merged table too.
        for (const auto& entry : base.Group(g))
            if (!table.Group(g).contains(entry.first)) merged.Group(g).erase(entry.first);
    }
    SaveResult saved = WriteColorFile(merged, path);
    // The table takes the merged result only after a successful write, so it matches the disk.
    if (saved) table = std::move(merged);
    return saved;
}

}  // namespace pebble
