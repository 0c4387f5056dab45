#include "core/data/color_file.hpp"

#include "core/data/paths.hpp"
#include "core/data/xml_document.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

// Every item element of a group, whatever its name: text is the colour name,
// R, G and B the components (missing ones 0, only the low 8 bits count).
void LoadGroup(const XmlElement& group, ColorMap& into) {
    for (XmlElement item = group.FirstElementChild(); item; item = item.NextElementSibling()) {
        int r = 0, g = 0, b = 0;
        for (const auto& [name, text] : item.Attributes()) {
            if (name == "R") r = LeadingInt(text);
            else if (name == "G") g = LeadingInt(text);
            else if (name == "B") b = LeadingInt(text);
        }
        into[item.Text()] = Rgb(r, g, b);
    }
}

void SaveGroup(XmlElement& color, const char* groupName, const ColorMap& colors) {
    XmlElement group = color.AppendChild(groupName);
    for (const auto& [name, value] : colors) {
        XmlElement item = group.AppendChild("name");
        item.SetAttribute("R", std::to_string(RedOf(value)));
        item.SetAttribute("G", std::to_string(GreenOf(value)));
        item.SetAttribute("B", std::to_string(BlueOf(value)));
        item.AppendText(name);
    }
}

}  // namespace

std::string ColorFilePath(const std::string& folder) { return JoinPath(folder, kColorFileName); }

bool ReadColorFile(ColorTable& table, const std::string& path) {
    const auto doc = XmlDocument::Load(path);
    if (!doc) return false;
    const XmlElement first = doc->Root().FirstElementChild().FirstElementChild();
    if (!first) return true;
    if (first.Name() == "button") LoadGroup(first, table.buttonColors);
    const XmlElement second = first.NextElementSibling();
    if (second && second.Name() == "font") LoadGroup(second, table.fontColors);
    return true;
}

SaveResult WriteColorFile(const ColorTable& table, const std::string& path) {
    XmlDocument doc;
    XmlElement color = doc.CreateRoot("root").AppendChild("color");
    SaveGroup(color, "button", table.buttonColors);
    SaveGroup(color, "font", table.fontColors);
    return doc.Save(path);
}

}  // namespace pebble
