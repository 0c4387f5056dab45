/*
 * Tests the XML layer the data files use. Parse must reject crafted or broken input without
 * fetching, expanding, hanging or crashing. It keeps bytes that are no character and flags them
 * with StrayBytes. A document is built with CreateRoot, AppendChild, SetAttribute and AppendText.
 * Serialize writes it with a Shift_JIS declaration, and it must parse back to the same names,
 * attributes and texts, even for texts that span the conversion chunks.
 */
#include "core/data/xml_document.hpp"

#include "data_fixture.hpp"

namespace pebble {
namespace {

// Crafted files must read as unreadable: nothing fetched, nothing expanded,
// no hang, no crash.
TEST(XmlDocument, HostileInputReadsAsUnreadable) {
    // 100,000 open tags that never close.
    const std::string nested = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "<a>";
        return s;
    }();
    // Each of l1 to l9 holds ten references to the one before, so expanding l9 would give 10^9
    // copies of "lol", about 3 GB.
    const std::string laughs = [] {
        std::string s = "<?xml version='1.0'?><!DOCTYPE root [<!ENTITY l0 'lol'>";
        for (int i = 1; i < 10; ++i) {
            s += "<!ENTITY l" + std::to_string(i) + " '";
            for (int j = 0; j < 10; ++j) s += "&l" + std::to_string(i - 1) + ";";
            s += "'>";
        }
        return s + "]><root><date value='&l9;'/></root>";
    }();
    // A fixed byte pattern from a multiplier, the same on every run, so a failure can be repeated.
    const std::string garbage = [] {
        std::string s;
        for (int i = 0; i < 4096; ++i) s += static_cast<char>((i * 7919) & 0xFF);
        return s;
    }();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"external entity",
         "<?xml version='1.0'?><!DOCTYPE root [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><root>&x;</root>"},
        {"external DTD", "<?xml version='1.0'?><!DOCTYPE root SYSTEM 'http://127.0.0.1:9/x.dtd'><root/>"},
        {"entity loop", "<!DOCTYPE root [<!ENTITY a '&b;'><!ENTITY b '&a;'>]><root>&a;</root>"},
        {"billion laughs", laughs},
        {"10 MB attribute", "<root a='" + std::string(10 * 1024 * 1024, 'x') + "'/>"},
        {"100,000 nested elements", "<root>" + nested},
        {"binary garbage", garbage},
        {"empty", ""},
    };
    // Each case, empty input included, must give a result that tests false.
    for (const auto& c : cases) EXPECT_FALSE(XmlDocument::Parse(c.bytes)) << c.what;
}

// Bytes that are no character spoil nothing around them: the document
// parses, says so, and gives them back as they were.
TEST(XmlDocument, StrayBytesParseAndComeBackAsTheyWere) {
    for (const std::string stray : {"\x85\x40", "\x82", "\xA0\xFD"}) {
        SCOPED_TRACE(testing::PrintToString(stray));
        const auto doc = XmlDocument::Parse("<?xml version='1.0' encoding='Shift_JIS'?><root a='" + stray + "'>" + stray +
                                            "\x82\xA0</root>");
        ASSERT_TRUE(doc);
        EXPECT_TRUE(doc->StrayBytes());
        // The stray bytes come back exactly, and the valid character after them stays intact.
        EXPECT_EQ(doc->Root().Text(), stray + "\x82\xA0");
        EXPECT_EQ(doc->Root().Attributes().at(0).second, stray);
        XmlDocument out;
        out.CreateRoot("root").AppendText(doc->Root().Text());
        // Written out again, the bytes appear raw inside the element.
        EXPECT_NE(out.Serialize().value_or("").find("<root>" + stray + "\x82\xA0</root>"), std::string::npos);
    }
    const auto clean = XmlDocument::Parse("<?xml version='1.0' encoding='Shift_JIS'?><root>\x82\xA0</root>");
    ASSERT_TRUE(clean);
    // The same document without stray bytes does not raise the flag.
    EXPECT_FALSE(clean->StrayBytes());
}

TEST(XmlDocument, BuildsAndSerialisesInShiftJis) {
    XmlDocument doc;
    doc.AppendProcessingInstruction("xml-stylesheet", "href='x.xsl'");
    XmlElement root = doc.CreateRoot("root");
    XmlElement e = root.AppendChild("e");
    e.SetAttribute("b", "2");
    // The value holds "&amp;", quotes and a line feed, and reading it back must give those
    // characters literally, with no escape unwrapped.
    e.SetAttribute("a", "&amp; \"q\"\n");
    e.AppendText(test::kTrickySjis + "\n");
    root.AppendChild("empty").AppendText("");
    const auto bytes = doc.Serialize();
    ASSERT_TRUE(bytes);
    // The declaration uses double quotes and comes first, followed by the processing instruction
    // in the order it was appended.
    EXPECT_EQ(bytes->rfind("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<?xml-stylesheet href='x.xsl'?>\n", 0), 0u);

    const auto back = XmlDocument::Parse(*bytes);
    ASSERT_TRUE(back);
    const XmlElement e2 = back->Root().FirstElementChild();
    EXPECT_EQ(e2.Name(), "e");
    using Attr = std::pair<std::string, std::string>;
    // Attributes come back in the order they were set, not sorted by name.
    EXPECT_EQ(e2.Attributes(), (std::vector<Attr>{{"b", "2"}, {"a", "&amp; \"q\"\n"}}));
    EXPECT_EQ(e2.Text(), test::kTrickySjis + "\n");
    EXPECT_EQ(e2.NextElementSibling().Name(), "empty");
    // Past the last child, the sibling tests false.
    EXPECT_FALSE(e2.NextElementSibling().NextElementSibling());
}

// Texts far longer than the parser's and the writer's conversion chunks, at
// odd offsets and with one-byte kana (three bytes in UTF-8), so characters
// are cut by chunk ends and the converted text outgrows its buffer.
TEST(XmlDocument, LongShiftJisTextsRoundTripAcrossConversionChunks) {
    std::string text = "a";
    while (text.size() < 300000) text += "\xB6\xC5\x89\xEF\x8B\x63" + test::kTrickySjis + "b";
    XmlDocument doc;
    XmlElement root = doc.CreateRoot("root");
    root.SetAttribute("a", text);
    root.AppendText(text);
    const auto bytes = doc.Serialize();
    ASSERT_TRUE(bytes);
    const auto back = XmlDocument::Parse(*bytes);
    ASSERT_TRUE(back);
    // The comparison sits inside EXPECT_TRUE, so a failure does not print both 300,000-byte texts.
    EXPECT_TRUE(back->Root().Text() == text);
    const auto attributes = back->Root().Attributes();
    ASSERT_EQ(attributes.size(), 1u);
    // The attribute value takes the same conversion path as the text and must match too.
    EXPECT_TRUE(attributes[0].second == text);
}

}  // namespace
}  // namespace pebble
