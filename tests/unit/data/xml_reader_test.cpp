#include "core/data/xml_reader.hpp"

#include "core/data/xml_writer.hpp"
#include "support/data_fixture.hpp"

namespace pebble {
namespace {

// Every element as "depth:name[attribute=value ...]", then a collected text
// as "{text}"; `collect` names the elements whose text is collected.
class Recorder final : public XmlHandler {
public:
    explicit Recorder(std::string collect = "t") : collect_(std::move(collect)) {}

    bool StartElement(int depth, std::string_view name, std::span<const XmlAttribute> attributes) override {
        log += std::to_string(depth) + ":" + std::string(name) + "[";
        for (const XmlAttribute& a : attributes) log += std::string(a.name) + "=" + a.Value() + " ";
        log += "]";
        return name == collect_;
    }
    void ElementText(std::string text) override { log += "{" + text + "}"; }

    std::string log;

private:
    std::string collect_;
};

XmlRead Read(const std::string& bytes, Recorder& recorder) { return ReadXml(bytes, recorder); }

// Crafted files must read as unreadable: nothing fetched, nothing expanded,
// no hang, no crash.
TEST(XmlReader, HostileInputReadsAsUnreadable) {
    const std::string nested = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "<a>";
        return s;
    }();
    const std::string laughs = [] {
        std::string s = "<?xml version='1.0'?><!DOCTYPE root [<!ENTITY l0 'lol'>";
        for (int i = 1; i < 10; ++i) {
            s += "<!ENTITY l" + std::to_string(i) + " '";
            for (int j = 0; j < 10; ++j) s += "&l" + std::to_string(i - 1) + ";";
            s += "'>";
        }
        return s + "]><root><date value='&l9;'/></root>";
    }();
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
        {"undeclared entity", "<root><t>&x;</t></root>"},
        {"100,000 nested elements", "<root>" + nested},
        {"binary garbage", garbage},
        {"no document element", "<?xml version='1.0'?>"},
        {"cut short", "<root><t>x</t>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        const XmlRead read = Read(c.bytes, recorder);
        EXPECT_FALSE(read.parsed) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
    // Long texts of another program read whole.
    for (const std::string& longest : {"<root><t>" + std::string(11'000'000, 'x') + "</t></root>",
                                       "<root a='" + std::string(11'000'000, 'x') + "'/>"}) {
        Recorder recorder;
        EXPECT_TRUE(Read(longest, recorder).parsed);
    }
}

// Each element once, in document order, with its attributes in order and
// references resolved; a collected text is that of all its descendants,
// CDATA included, comments and instructions not, and nothing inside it is
// reported as an element.
TEST(XmlReader, ElementsAttributesAndCollectedTexts) {
    Recorder recorder;
    ASSERT_TRUE(Read("<?xml version='1.0'?><r x:b='1' xmlns:x='u' a='&amp;&#38;&lt;&#x41;&#10;\t'>"
                     "<t c='2'>a<i>b<t>c</t></i><!--no--><?pi no?><![CDATA[<d>]]>&gt;</t><e/></r>",
                     recorder)
                    .parsed);
    EXPECT_EQ(recorder.log, "0:r[b=1 a=&&<A\n  ]1:t[c=2 ]{abc<d>>}1:e[]");
}

// Blank runs read as the tree builder takes them: formatting between tags
// is dropped, blanks that are an element's whole text or follow its text
// are kept.
TEST(XmlReader, FormattingBlanksAreDroppedTextBlanksKept) {
    const struct {
        const char* xml;
        const char* log;
    } cases[] = {
        {"<r>\n  <t>x</t>\n  <t> </t>\n</r>", "0:r[]1:t[]{x}1:t[]{ }"},
        {"<r><t>\n  <i/>\n  <i/>\n</t></r>", "0:r[]1:t[]{}"},
        {"<r><t>x <i/> <i/> </t></r>", "0:r[]1:t[]{x   }"},
        {"<r><t><!--c--> <i>y</i> </t></r>", "0:r[]1:t[]{y}"},
        {"<r><t><![CDATA[c]]> </t></r>", "0:r[]1:t[]{c}"},
        {"<r><t>&amp; <i/></t></r>", "0:r[]1:t[]{& }"},
        {"<r><t xml:space='preserve'> <i/> </t></r>", "0:r[]1:t[space=preserve ]{  }"},
        {"<r><t> \r\n<i/></t></r>", "0:r[]1:t[]{}"},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        ASSERT_TRUE(Read(c.xml, recorder).parsed) << c.xml;
        EXPECT_EQ(recorder.log, c.log) << c.xml;
    }
}

// Bytes that are no character spoil nothing around them: the document
// parses, says so, and gives them back as they were.
TEST(XmlReader, StrayBytesParseAndComeBackAsTheyWere) {
    for (const std::string stray : {"\x85\x40", "\x82", "\xA0\xFD"}) {
        SCOPED_TRACE(testing::PrintToString(stray));
        Recorder recorder("root");
        const XmlRead read = Read(
            "<?xml version='1.0' encoding='Shift_JIS'?><root a='" + stray + "'>" + stray + "\x82\xA0</root>", recorder);
        ASSERT_TRUE(read.parsed);
        EXPECT_TRUE(read.strayBytes);
        EXPECT_EQ(recorder.log, "0:root[a=" + stray + " ]{" + stray + "\x82\xA0}");
        XmlWriter out;
        out.Open("root");
        out.Text(stray + "\x82\xA0");
        out.Close();
        EXPECT_NE(out.Bytes().find("<root>" + stray + "\x82\xA0</root>"), std::string::npos);
    }
    Recorder clean;
    const XmlRead read = Read("<?xml version='1.0' encoding='Shift_JIS'?><root>\x82\xA0</root>", clean);
    ASSERT_TRUE(read.parsed);
    EXPECT_FALSE(read.strayBytes);
}

// A stray byte is noticed wherever it sits, whether or not the handler reads
// that part, and by the read that met it only.
TEST(XmlReader, StrayBytesAreNoticedAnywhereAndPerRead) {
    const std::string decl = "<?xml version='1.0' encoding='Shift_JIS'?>";
    for (const std::string body : {
             "<r><x>\x85\x40</x></r>",           // text nobody collects
             "<r><t><i a='\x85\x40'/></t></r>",  // an attribute inside collected text
             "<r><![CDATA[\x85\x40]]></r>",
             "<r><!--\x85\x40--></r>",
             "<!--\x85\x40--><r/>",
             "<r><?pi \x85\x40?></r>",
         }) {
        SCOPED_TRACE(body);
        Recorder stray;
        const XmlRead read = Read(decl + body, stray);
        ASSERT_TRUE(read.parsed);
        EXPECT_TRUE(read.strayBytes);
        Recorder clean;
        EXPECT_FALSE(Read(decl + "<r><t>\x82\xA0</t></r>", clean).strayBytes);
    }
}

// Texts far longer than the parser's conversion chunks, at odd offsets and
// with one-byte kana (three bytes in UTF-8), so characters are cut by chunk
// ends and the converted text outgrows its buffer.
TEST(XmlReader, LongShiftJisTextsRoundTripAcrossConversionChunks) {
    std::string text = "a";
    while (text.size() < 300000) text += "\xB6\xC5\x89\xEF\x8B\x63" + test::kTrickySjis + "b";
    XmlWriter out;
    out.Open("t");
    out.Attribute("a", text);
    out.Text(text);
    out.Close();
    Recorder recorder;
    ASSERT_TRUE(Read(out.Bytes(), recorder).parsed);
    EXPECT_TRUE(recorder.log == "0:t[a=" + text + " ]{" + text + "}");
}

}  // namespace
}  // namespace pebble
