#include "core/month_page/month_page.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>

#include "core/data/atomic_file.hpp"
#include "core/text/encoding.hpp"
#include "support/month_builder.hpp"
#include "support/scoped_dir.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

MonthSchedule March2005() {
    MonthSchedule month;
    DayRecord& rec = test::AddDay(month, Ymd(2005, 3, 16), "pink");
    rec.memo = Utf8ToSjis("<script>alert(1)</script>\r\n二行目 & \"引用\"");
    rec.timeSchedules.push_back({"09:00", "10:30", Utf8ToSjis("会議"), Utf8ToSjis("<b>朝会</b>"), true, 15min});
    return month;
}

TEST(MonthPage, ShowsEveryDayWithItsColoursAndEscapesTheUsersText) {
    ColorTable colors;
    colors.SetBuiltIns();
    colors.buttonColors["pink"] = Rgb(255, 192, 203);
    const std::string html = MonthPageHtml(March2005(), std::chrono::year{2005} / 3, colors, HolidayCalendar{});

    EXPECT_NE(html.find("<title>2005年3月の予定</title>"), std::string::npos);
    EXPECT_NE(html.find("1日（火）"), std::string::npos);
    EXPECT_NE(html.find("31日（木）"), std::string::npos);
    // The holiday's name, a Sunday's too, and the old calendar under each date.
    EXPECT_NE(html.find("20日（日）<br><span class=\"holiday\">春分の日</span><br><span "
                        "class=\"almanac\">旧2月11日　赤口　春分</span>"),
              std::string::npos);
    EXPECT_NE(html.find("21日（月）<br><span class=\"holiday\">振替休日</span><br>"), std::string::npos);
    // Once called "祝日" on the page.
    EXPECT_NE(MonthPageHtml({}, std::chrono::year{2026} / 9, colors, HolidayCalendar{})
                  .find("22日（火）<br><span class=\"holiday\">国民の休日</span>"),
              std::string::npos);
    EXPECT_EQ(html.find("32日"), std::string::npos);
    EXPECT_NE(html.find("background:#ffc0cb;color:#000000"), std::string::npos);
    EXPECT_NE(html.find("09:00～10:30 [会議] &lt;b&gt;朝会&lt;/b&gt; (15分前に通知)"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;<br>二行目 &amp; &quot;引用&quot;"), std::string::npos);
    // Nothing of the user's text becomes markup, and the page runs nothing.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
}

// Names the table lacks (deleted while days used them) look as on the strip:
// the missing colour's face and the caption of the day's kind.
TEST(MonthPage, ADayWithDeletedColourNamesLooksAsOnTheStrip) {
    ColorTable colors;
    colors.SetBuiltIns();
    MonthSchedule month;
    test::AddDay(month, Ymd(2005, 3, 20), Utf8ToSjis("会議日"), "gone");  // a Sunday
    const std::string html = MonthPageHtml(month, std::chrono::year{2005} / 3, colors, HolidayCalendar{});
    EXPECT_NE(html.find("background:#646464;color:#ff0000\"><td class=\"day\">20日"), std::string::npos);
}

TEST(MonthPage, FolderFollowsTheCacheHome) {
    EXPECT_EQ(MonthPageFolder(XdgHomesFrom({.cacheHome = "/c", .home = "/home/u"})), "/c/pebblecal");
    EXPECT_EQ(MonthPageFolder(XdgHomesFrom({.cacheHome = "relative", .home = "/home/u"})), "/home/u/.cache/pebblecal");
}

TEST(MonthPage, PageGoesToAFolderForTheUserAlone) {
    const test::ScopedDir scratch("pebble-month-page");
    const std::filesystem::path base = scratch.Path();
    const std::string folder = (base / "pebblecal").string();
    std::filesystem::create_directories(folder);
    chmod(folder.c_str(), 0755);  // made earlier by someone else's rules
    std::string path;
    ASSERT_TRUE(WriteMonthPage(folder, std::chrono::year{2005} / 3, "<p>x</p>", path));
    EXPECT_EQ(path, folder + "/200503.html");
    EXPECT_EQ(ReadWholeFile(path), std::optional<std::string>("<p>x</p>"));
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder that cannot be made is reported, not written around.
    const std::string blocked = (base / "file").string();
    ASSERT_TRUE(WriteFileAtomically(blocked, "x"));
    EXPECT_FALSE(WriteMonthPage(blocked + "/pebblecal", std::chrono::year{2005} / 3, "", path));
}

}  // namespace
}  // namespace pebble
