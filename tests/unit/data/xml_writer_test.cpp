#include "core/data/xml_writer.hpp"

#include "support/data_fixture.hpp"

namespace pebble {
namespace {

// The declaration, instructions, then the document without whitespace of
// its own; texts escaped as the files always had them, empty elements
// closed in their start tag.
TEST(XmlWriter, WritesShiftJisWithTheFilesLayout) {
    XmlWriter out;
    out.Instruction("xml-stylesheet", "href='x.xsl'");
    out.Open("root");
    out.Open("e");
    out.Attribute("b", "2");
    out.Attribute("a", "&amp; \"q\"\n\r\t<>");
    out.Text(test::kTrickySjis + "\n\r\t\"");
    out.Close();
    out.Open("empty");
    out.Text("");
    out.Close();
    out.Close();
    EXPECT_EQ(out.Bytes(),
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<?xml-stylesheet href='x.xsl'?>\n"
              "<root><e b=\"2\" a=\"&amp;amp; &quot;q&quot;&#10;&#13;&#9;&lt;&gt;\">"
              "\x81\x60\x87\x40\x83\x5C\x95\x5C\xB1\xB2\xB3 a&amp;&lt;&gt;\"'\n&#13;\t\"</e><empty/></root>\n");
}

// Control characters XML 1.0 cannot carry become "?"; a character with two
// codes is written in the code page's own form (NEC-selected IBM 0xED40 as
// IBM 0xFA5C); a byte that starts no character stays, also a lead byte
// before one that cannot follow it.
TEST(XmlWriter, StoresEveryTextTheReaderTakesBack) {
    XmlWriter out;
    out.Open("t");
    out.Text(std::string("a\x01\x1F", 3) + std::string(1, '\0') + "\xED\x40\x80\xA0\xFD\x81<\x82");
    out.Close();
    EXPECT_EQ(out.Bytes().substr(out.Bytes().find("<t>")), "<t>a???\xFA\x5C\x80\xA0\xFD\x81&lt;\x82</t>\n");
}

}  // namespace
}  // namespace pebble
