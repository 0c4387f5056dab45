#include "cli/cli.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace pebble {
namespace {

struct CliRun {
    int code;
    std::string out, err;
};

CliRun Cli(std::vector<std::string> args) {
    const FixedClock clock(LocalTime{2005, 3, 21, 9, 0, 0});
    std::ostringstream out, err;
    const int code = RunCli(args, clock, out, err);
    return {code, out.str(), err.str()};
}

TEST(Cli, HolidaysOfAYear) {
    const CliRun r = Cli({"holidays", "2005"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.substr(0, 22), "2005-01-01\n2005-01-10\n");
    EXPECT_NE(r.out.find("2005-03-21\n"), std::string::npos);
    EXPECT_EQ(r.out.find("2005-03-20"), std::string::npos);
    EXPECT_EQ(Cli({"holidays", "1"}).code, 0);
    EXPECT_EQ(Cli({"holidays", "9999"}).code, 0);
}

TEST(Cli, HolidaysUnderEitherLaw) {
    const CliRun current = Cli({"holidays", "2026", "--law", "current"});
    EXPECT_EQ(current.code, 0);
    for (const char* day : {"2026-02-23\n", "2026-05-06\n", "2026-08-11\n", "2026-09-22\n"})
        EXPECT_NE(current.out.find(day), std::string::npos) << day;
    EXPECT_EQ(current.out.find("2026-12-23"), std::string::npos);

    const CliRun fixed = Cli({"holidays", "--law", "fixed", "2026"});
    EXPECT_EQ(fixed.out, Cli({"holidays", "2026"}).out);
    EXPECT_NE(fixed.out.find("2026-12-23\n"), std::string::npos);
    EXPECT_EQ(fixed.out.find("2026-08-11"), std::string::npos);
}

TEST(Cli, MonthAsTextAndJson) {
    const CliRun text = Cli({"month", "200503"});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), " 1 火 平日");
    EXPECT_NE(text.out.find("20 日 日曜\n21 月 祝日\n"), std::string::npos);

    const CliRun json = Cli({"month", "--json"});  // the clock's month
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(json.out.rfind("{\"yyyymm\": \"200503\", \"days\": [{\"day\": 1, \"weekday\": 2, \"state\": 0}, ", 0), 0u);
    EXPECT_NE(json.out.find("{\"day\": 31, \"weekday\": 4, \"state\": 0}]}"), std::string::npos);
}

TEST(Cli, BadArgumentsGiveOneLineAndExitCode2) {
    const std::vector<std::vector<std::string>> bad = {
        {}, {"nonsense"}, {"holidays"}, {"holidays", "0"}, {"holidays", "10000"}, {"holidays", "20x5"},
        {"month", "200513"}, {"month", "2005031"}, {"month", "--dir"}, {"month", "--bogus"},
        {"month", "200503", "200504"}, {"holidays", "2026", "--law"}, {"holidays", "2026", "--law", "old"},
        {"holidays", "--law", "current"}, {"holidays", "2026", "2027"},
    };
    for (const auto& args : bad) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace pebble
