/*
 * Runs the command-line tool in-process through RunCli, with a clock fixed at 9:00 on 21 March
 * 2005, and captures the exit code and both output streams. The default data folder is a path that
 * does not exist, so no month files are found unless --dir or a scratch folder is given. Tests
 * cover the holiday list of a year under either law, the month view as text and as JSON with lunar
 * dates, and records read from a month file written beforehand. They also check failure on
 * unreadable or unparsable month files, help and version output, and exit code 2 with the usage
 * for malformed calls.
 */
#include "cli/cli.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/data/atomic_file.hpp"
#include "core/data/month_file.hpp"
#include "core/data/paths.hpp"
#include "platform/doubles/fixed_clock.hpp"
#include "support/month_builder.hpp"
#include "support/scoped_dir.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

// The exit code and the full text written to standard output and standard error.
struct CliRun {
    int code;
    std::string out, err;
};

// `dataFolder`: the installation's data folder, which --dir overrides.
CliRun Cli(std::vector<std::string> args, const std::string& dataFolder = "/nonexistent/pebble-data") {
    // The fixed date makes "month" without a key show 200503.
    const FixedClock clock(LocalTime{Ymd(2005, 3, 21), 9, 0, 0});
    std::ostringstream out, err;
    const int code = RunCli(args, clock, dataFolder, out, err);
    return {code, out.str(), err.str()};
}

TEST(Cli, HolidaysOfAYear) {
    const CliRun r = Cli({"holidays", "2005"});
    EXPECT_EQ(r.code, 0);
    // The output is one ISO date per line in order; 22 characters are the first two lines of
    // eleven characters each.
    EXPECT_EQ(r.out.substr(0, 22), "2005-01-01\n2005-01-10\n");
    // The equinox on a Sunday is listed, as the official list has it, and so
    // is the Monday that makes up for it.
    EXPECT_NE(r.out.find("2005-03-20\n2005-03-21\n"), std::string::npos);
    // Years 1 and 9999 are the accepted bounds; 0 and 10000 fail with code 2 further down.
    EXPECT_EQ(Cli({"holidays", "1"}).code, 0);
    EXPECT_EQ(Cli({"holidays", "9999"}).code, 0);
}

TEST(Cli, HolidaysUnderEitherLaw) {
    const CliRun current = Cli({"holidays", "2026", "--law", "current"});
    EXPECT_EQ(current.code, 0);
    for (const char* day : {"2026-02-23\n", "2026-05-03\n", "2026-05-06\n", "2026-08-11\n", "2026-09-22\n"})
        EXPECT_NE(current.out.find(day), std::string::npos) << day;
    // 23 December must be absent under the current law, though the fixed law lists it.
    EXPECT_EQ(current.out.find("2026-12-23"), std::string::npos);

    // Leaving out --law gives the same list as --law current, and the option may come before or
    // after the year.
    EXPECT_EQ(current.out, Cli({"holidays", "2026"}).out);  // today's law without the option
    const CliRun fixed = Cli({"holidays", "--law", "fixed", "2026"});
    EXPECT_NE(fixed.out.find("2026-12-23\n"), std::string::npos);
    // Under the fixed law 3 to 5 May are followed directly by 20 July, so 6 May is not listed.
    EXPECT_NE(fixed.out.find("2026-05-03\n2026-05-04\n2026-05-05\n2026-07-20"), std::string::npos) << fixed.out;
    EXPECT_EQ(fixed.out.find("2026-08-11"), std::string::npos);
}

TEST(Cli, MonthUnderEitherLaw) {
    // 23 February 2026 is a holiday only under today's law, 23 December only under the fixed one.
    const std::string feb23 = "{\"day\": 23, \"weekday\": 1, \"state\": ";
    const std::string named = "3, \"holiday\": \"天皇誕生日\", \"kyureki\"";
    EXPECT_NE(Cli({"month", "202602", "--json"}).out.find(feb23 + named), std::string::npos);
    EXPECT_NE(Cli({"month", "202602", "--json", "--law", "current"}).out.find(feb23 + named), std::string::npos);
    EXPECT_NE(Cli({"month", "--law", "fixed", "202602", "--json"}).out.find(feb23 + "0, \"kyureki\""),
              std::string::npos);
    // A text line gives the day, the weekday letter, the state word, the holiday name if any, the
    // lunar date and the rokuyō.
    EXPECT_NE(Cli({"month", "202612", "--law", "fixed"}).out.find("23 水 祝日 天皇誕生日 旧11月15日 "),
              std::string::npos);
    EXPECT_NE(Cli({"month", "202612"}).out.find("23 水 平日 旧11月15日 "), std::string::npos);
}

TEST(Cli, MonthAsTextAndJson) {
    const CliRun text = Cli({"month", "200503"});
    EXPECT_EQ(text.code, 0);
    // Day numbers are padded to two columns, so the first line starts with a space.
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), " 1 火 平日 旧1月21日 先負");
    // 20 March is a Sunday equinox, so its state word is 日曜 with the holiday name; the 21st is the
    // substitute holiday with 祝日.
    EXPECT_NE(text.out.find("20 日 日曜 春分の日 旧2月11日 赤口 春分\n21 月 祝日 振替休日 旧2月12日 先勝\n"),
              std::string::npos);

    const CliRun json = Cli({"month", "--json"});  // the clock's month
    EXPECT_EQ(json.code, 0);
    // rfind with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(json.out.rfind("{\"yyyymm\": \"200503\", \"days\": [{\"day\": 1, \"weekday\": 2, \"state\": 0, "
                             "\"kyureki\": {\"month\": 1, \"leap\": false, \"day\": 21}, \"rokuyo\": \"先負\"}, ",
                             0),
              0u);
    EXPECT_NE(
        json.out.find("{\"day\": 20, \"weekday\": 0, \"state\": 2, \"holiday\": \"春分の日\", \"kyureki\": "
                      "{\"month\": 2, \"leap\": false, \"day\": 11}, \"rokuyo\": \"赤口\", \"sekki\": \"春分\"}, "),
        std::string::npos);
    EXPECT_NE(json.out.find("{\"day\": 31, \"weekday\": 4, \"state\": 0, \"kyureki\": {\"month\": 2, \"leap\": false, "
                            "\"day\": 22}, \"rokuyo\": \"大安\"}]}"),
              std::string::npos);
    // A leap month; outside 1955-2100 the holiday's name alone.
    EXPECT_NE(Cli({"month", "203401", "--json"})
                  .out.find("{\"day\": 1, \"weekday\": 0, \"state\": 2, \"holiday\": "
                            "\"元日\", \"kyureki\": {\"month\": 11, \"leap\": true, "
                            "\"day\": 11}, \"rokuyo\": \"先負\"}"),
              std::string::npos);
    // In 2101, outside the lunar range, the line ends after the holiday name.
    EXPECT_EQ(Cli({"month", "210101"}).out.substr(0, 21), " 1 土 祝日 元日\n");
}

TEST(Cli, MonthShowsTheRecordsOfTheMonthFile) {
    const test::ScopedDir scratch("pebble-cli");
    const std::string& dir = scratch.Path();
    MonthSchedule s;
    // The name and attribute are byte strings; both outputs below show them as the text the
    // trailing comments give.
    DayRecord& r = test::AddDay(s, Ymd(2005, 3, 21), "pink", "\x8F\x6A\x93\xFA");                        // 祝日
    // The message holds a quote, a backslash and a tab to check escaping: text prints them raw,
    // JSON escapes them. A timer that is on prints the minutes before; one that is off prints
    // 通知なし, though JSON still gives "before".
    r.timeSchedules.push_back({"10:00", "11:30", "\x89\xEF\x8B\x63", "say \"hi\" \\ \t", true, 15min});  // 会議
    r.timeSchedules.push_back({"13:00", "14:00", "a", "b", false, 5min});
    // The CRLF memo is split over indented lines in the text and kept as \r\n in the JSON.
    r.memo = "line 1\r\nline 2";
    const DateInfo march = HolidayCalendar{}.Describe(Ymd(2005, 3, 21));
    ASSERT_TRUE(WriteMonthFile(dir, s, MonthOf(march.date), HolidayCalendar{}));

    const CliRun text = Cli({"month", "200503", "--dir", dir});
    EXPECT_EQ(text.code, 0);
    // Passing the scratch folder as the installation's folder gives the same output as --dir.
    EXPECT_EQ(Cli({"month", "200503"}, dir).out, text.out);  // the installation's folder without --dir
    EXPECT_NE(text.out.find("20 日 日曜 春分の日 旧2月11日 赤口 春分\n    色: normal / Sunday\n"
                            "21 月 祝日 振替休日 旧2月12日 先勝\n    色: pink / 祝日\n"
                            "    10:00～11:30 [会議] say \"hi\" \\ \t (通知 15分前)\n"
                            "    13:00～14:00 [a] b (通知なし)\n"
                            "    メモ: line 1\n          line 2\n22 火 平日 旧2月13日 友引\n"),
              std::string::npos)
        << text.out;

    const CliRun json = Cli({"month", "200503", "--json", "--dir", dir});
    EXPECT_EQ(json.code, 0);
    EXPECT_NE(json.out.find("{\"day\": 21, \"weekday\": 1, \"state\": 3, \"holiday\": \"振替休日\", \"kyureki\": "
                            "{\"month\": 2, \"leap\": false, \"day\": 12}, \"rokuyo\": \"先勝\", \"record\": "
                            "{\"value\": 21, \"weekPoint\": 1, "
                            "\"buttonName\": \"pink\", \"fontName\": \"祝日\", \"memo\": \"line 1\\r\\nline 2\", "
                            "\"schedules\": [{\"start\": \"10:00\", \"end\": \"11:30\", \"attribute\": \"会議\", "
                            "\"message\": \"say \\\"hi\\\" \\\\ \\t\", \"timer\": 1, \"before\": 15}, "
                            "{\"start\": \"13:00\", \"end\": \"14:00\", \"attribute\": \"a\", \"message\": \"b\", "
                            "\"timer\": 0, \"before\": 5}]}}"),
              std::string::npos)
        << json.out;
}

// A month file that is there but cannot be read fails the command with the
// reason, without blocking on a FIFO; a missing one is an empty month.
TEST(Cli, AMonthFileThatCannotBeReadFailsInsteadOfShowingAnEmptyMonth) {
    const test::ScopedDir scratch("pebble-cli");
    const std::string& dir = scratch.Path();
    // A missing month file is an empty month and succeeds.
    EXPECT_EQ(Cli({"month", "200503", "--dir", dir}).code, 0);
    // A FIFO in place of the month file would block a plain read; the command must instead fail
    // with code 1 and name the file.
    ASSERT_EQ(mkfifo((dir + "/200503.xml").c_str(), 0600), 0);
    const CliRun r = Cli({"month", "200503", "--dir", dir});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("200503.xml"), std::string::npos) << r.err;
    // One that does not parse: the month and its export fail alike.
    std::filesystem::remove(dir + "/200503.xml");
    // The XML is cut off with no closing tags, so it cannot parse.
    std::ofstream(dir + "/200503.xml") << "<?xml version='1.0'?><root yyyymm='200503'><date value='01'/>";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"month", "200503", "--dir", dir},
          std::vector<std::string>{"export", "200503", "200503", "--dir", dir}}) {
        const CliRun cut = Cli(args);
        EXPECT_EQ(cut.code, 1) << args[0];
        EXPECT_TRUE(cut.out.empty()) << cut.out;
        EXPECT_NE(cut.err.find("200503.xml"), std::string::npos) << cut.err;
    }
}

// Every command the tool runs is in its usage and in the manual page's
// synopsis.
TEST(Cli, EveryCommandIsInTheUsageAndTheManualPage) {
    const std::string usage = Cli({"--help"}).out;
    // The manual page is found relative to the fixtures folder; value_or("") turns a failed read
    // into an empty string, which the assertion catches.
    const std::string manual = ReadWholeFile(std::string(PEBBLE_FIXTURES) + "/../../man/pebblecal-cli.1").value_or("");
    ASSERT_FALSE(manual.empty());
    for (const std::string command : {"holidays", "month", "export", "import", "sync"}) {
        EXPECT_NE(usage.find("pebblecal-cli " + command + " "), std::string::npos) << command;
        // In the manual source the hyphen is written as the roff escape \-.
        EXPECT_NE(manual.find(".B pebblecal\\-cli " + command), std::string::npos) << command;
    }
}

TEST(Cli, HelpAndVersionGoToStandardOutput) {
    // Help asked for after a command still prints the whole usage to standard output with code 0.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"month", "--help"}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.rfind("usage: pebblecal-cli holidays YEAR", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--json"), std::string::npos);
        EXPECT_TRUE(r.err.empty());
    }
    for (const auto& args : std::vector<std::vector<std::string>>{{"--version"}, {"-V"}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 0);
        // PEBBLE_VERSION is joined to the literals by string concatenation, so it must expand to a
        // string literal.
        EXPECT_EQ(r.out, "pebblecal-cli " PEBBLE_VERSION "\n");
        EXPECT_TRUE(r.err.empty());
    }
}

TEST(Cli, WrongCallsGiveTheFaultAndTheUsageWithExitCode2) {
    // The cases cover missing or extra arguments, years out of range or not numeric, bad month
    // keys, options without values, unknown options and laws, --law with no year, and -v, which is
    // not a short form of --version.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"nonsense"},
        {"holidays"},
        {"holidays", "0"},
        {"holidays", "10000"},
        {"holidays", "20x5"},
        {"month", "200513"},
        {"month", "2005031"},
        {"month", "--dir"},
        {"month", "--bogus"},
        {"month", "200503", "200504"},
        {"holidays", "2026", "--law"},
        {"holidays", "2026", "--law", "old"},
        {"holidays", "--law", "current"},
        {"holidays", "2026", "2027"},
        {"--bogus"},
        {"-v"},
        {"month", "--law"},
        {"month", "202602", "--law", "old"},
    };
    for (const auto& args : bad) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        // At most one line of fault before the usage.
        const auto usage = r.err.find("usage: pebblecal-cli");
        ASSERT_NE(usage, std::string::npos) << r.err;
        // Counting newlines before the usage allows at most one line of fault message ahead of it.
        EXPECT_LE(std::count(r.err.begin(), r.err.begin() + static_cast<std::ptrdiff_t>(usage), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace pebble
