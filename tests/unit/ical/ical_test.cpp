// pebblecal-cli export and import, run as a user runs them, on files in a
// fresh folder.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "cli/cli.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/ical_alarm.hpp"
#include "core/ical/uid_ledger.hpp"
#include "core/text/encoding.hpp"
#include "platform/doubles/fixed_clock.hpp"
#include "support/data_fixture.hpp"
#include "support/month_builder.hpp"
#include "support/scoped_dir.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

using test::ReadBytes;
using test::WriteBytes;

// Exit code, standard output and standard error of one in-process run of the command line.
struct CliRun {
    int code;
    std::string out, err;
};

// Runs RunCli in this process with a FixedClock, so "now" and every DTSTAMP depend only on the
// given time (9:00 on 2026-12-15 by default). Each test that touches files names its folder with
// --dir.
CliRun Cli(const std::vector<std::string>& args, LocalTime now = At(2026, 12, 15, 9, 0, 0)) {
    const FixedClock clock(now);
    std::ostringstream out, err;
    const int code = RunCli(args, clock, "/nonexistent/pebble-data", out, err);
    return {code, out.str(), err.str()};
}

// PEBBLE_FIXTURES is the fixture root, supplied at build time.
std::string FixturePath(const std::string& name) { return std::string(PEBBLE_FIXTURES) + "/" + name; }

// Local time is Tokyo's for every test, whatever the machine says.
class IcalTest : public ::testing::Test {
protected:
    // The expected local times depend on the zone. tzset is called after setenv so that later time
    // conversions read the new TZ value.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
    }
    // Puts back the TZ value seen in SetUp, or removes TZ if it was unset then, so later tests see
    // the machine's own zone.
    void TearDown() override {
        if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // The result of ReadMonthFile is not checked. Tests look days up in the returned schedule with
    // Find.
    static MonthSchedule Month(const std::string& dir, const std::string& key) {
        MonthSchedule s;
        ReadMonthFile(dir, key, s, HolidayCalendar{});
        return s;
    }

    // Two separate scratch folders: exports are read from one and imported into the other. a_ and
    // b_ are declared after the folders, so the folders exist when their paths are read.
    const test::ScopedDir aDir_{"pebble-ical"};
    const test::ScopedDir bDir_{"pebble-ical"};
    const std::string a_ = aDir_.Path();
    const std::string b_ = bDir_.Path();
    std::optional<std::string> savedTz_;
};

// A day missing from the month gives an empty vector, so "no schedules" and "no day" compare
// alike.
std::vector<TimeSchedule> SchedulesOf(const MonthSchedule& month, const std::string& dayKey) {
    const DayRecord* rec = month.Find(dayKey);
    return rec != nullptr ? rec->timeSchedules : std::vector<TimeSchedule>{};
}

// rfind(prefix, 0) == 0 is a starts-with test. getline drops the '\n' but keeps the '\r' of CRLF
// lines, so both sides of each comparison carry it.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

// The first fixture comes from the data folder and the second from the ical folder. The export
// range 200501 to 200612 covers both months.
TEST_F(IcalTest, MonthFilesComeBackByteForByte) {
    for (const auto& [fixture, key] :
         {std::pair{"data/200503.xml", "200503"}, std::pair{"ical/200602.xml", "200602"}}) {
        SCOPED_TRACE(fixture);
        // b_ is emptied for each fixture so the previous round's month file cannot be read back by
        // mistake.
        std::filesystem::remove_all(b_);
        std::filesystem::create_directory(b_);
        const std::string original = ReadBytes(FixturePath(fixture));
        WriteBytes(a_ + "/" + key + ".xml", original);
        const std::string ics = a_ + "/out.ics";

        const CliRun exported = Cli({"export", "200501", "200612", "--dir", a_, "--output", ics});
        ASSERT_EQ(exported.code, 0) << exported.err;
        const std::string first = ReadBytes(ics);
        const CliRun imported = Cli({"import", ics, "--dir", b_});
        ASSERT_EQ(imported.code, 0) << imported.err;
        // Import notes start with "! "; a clean round trip produces none.
        EXPECT_EQ(imported.out.find("! "), std::string::npos) << imported.out;
        EXPECT_EQ(ReadBytes(b_ + "/" + key + ".xml"), original);

        // Importing again adds nothing and leaves the file alone.
        const CliRun again = Cli({"import", ics, "--dir", b_});
        EXPECT_NE(again.out.find("0 added"), std::string::npos) << again.out;
        EXPECT_EQ(ReadBytes(b_ + "/" + key + ".xml"), original);

        // Another day's export of the same data: same UIDs, new stamps.
        ASSERT_EQ(Cli({"export", "200501", "200612", "--dir", a_, "--output", ics}, At(2027, 1, 2, 3, 4, 5)).code, 0);
        // UIDs must not depend on the export time, or re-importing elsewhere would double every
        // event; DTSTAMP follows the clock.
        EXPECT_EQ(LinesStartingWith(ReadBytes(ics), "UID:"), LinesStartingWith(first, "UID:"));
        EXPECT_NE(LinesStartingWith(ReadBytes(ics), "DTSTAMP:"), LinesStartingWith(first, "DTSTAMP:"));
    }
}

// Without --output the calendar goes to standard output and the summary goes to standard error.
TEST_F(IcalTest, ExportWritesFloatingTimesAlarmsAndDayColours) {
    WriteBytes(a_ + "/200602.xml", ReadBytes(FixturePath("ical/200602.xml")));
    const CliRun r = Cli({"export", "200602", "200602", "--dir", a_});
    ASSERT_EQ(r.code, 0) << r.err;
    // The times carry no Z and no TZID, so they stay floating. The event from 23:00 on the 3rd
    // ends at 01:00 on the 4th.
    for (const char* line : {"DTSTART:20060203T230000\r\nDTEND:20060204T010000\r\n",  // ends after midnight
                             "TRIGGER:-PT10M\r\n", "X-PEBBLECAL-BEFORE:5\r\n", "CATEGORIES:会議\r\n",
                             "DTSTART;VALUE=DATE:20060211\r\nDTEND;VALUE=DATE:20060212\r\n",
                             "X-PEBBLECAL-BUTTONNAME:blue\r\n", "DESCRIPTION:資料を持参\\n午後は外出\r\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // The output must start with the calendar header, not merely contain it.
    EXPECT_EQ(r.out.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
    EXPECT_NE(r.err.find("9 events from 1 month files"), std::string::npos) << r.err;
}

// 10:75 has a minute field of 75. The bad entry is named on standard error, the exit code stays 0,
// and only the valid entry becomes a VEVENT.
TEST_F(IcalTest, ExportNamesTheSchedulesItCannotWrite) {
    MonthSchedule s;
    DayRecord& rec = test::AddDay(s, Ymd(2005, 3, 21), "normal", "holiday");
    rec.timeSchedules.push_back({"10:75", "11:00", "", "typed", false, 0min});
    rec.timeSchedules.push_back({"09:00", "10:00", "", "fine", false, 0min});
    ASSERT_TRUE(WriteMonthFile(a_, s, Ym(2005, 3), HolidayCalendar{}));
    const CliRun r = Cli({"export", "200503", "200503", "--dir", a_});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("! 2005-03-21 10:75-11:00 typed: the start or end is not a time hh:mm; not exported"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(LinesStartingWith(r.out, "BEGIN:VEVENT").size(), 1u);
}

// Importing a recurring event: each remaining Wednesday gets the meeting with its alarm. The
// excluded date (the 16th) stays empty, and the moved occurrence (the 23rd) has its own time and
// no alarm.
TEST_F(IcalTest, ImportsWhatOtherCalendarsWrite) {
    // A weekly meeting in New York's zone, one date left out and one moved.
    CliRun r = Cli({"import", FixturePath("ical/weekly_meeting.ics"), "--dir", a_});
    ASSERT_EQ(r.code, 0) << r.err;
    const MonthSchedule march = Month(a_, "200503");
    const TimeSchedule meeting{"09:00", "10:00", "work", "Weekly meeting", true, 30min};
    for (const char* day : {"20050302", "20050309", "20050330"})
        EXPECT_EQ(SchedulesOf(march, day), std::vector<TimeSchedule>{meeting}) << day;
    EXPECT_TRUE(SchedulesOf(march, "20050316").empty());
    EXPECT_EQ(SchedulesOf(march, "20050323"),
              (std::vector<TimeSchedule>{{"10:00", "11:00", "work", "Weekly meeting (moved)", false, 0min}}));
    const DayRecord* wednesday = march.Find("20050302");
    ASSERT_NE(wednesday, nullptr);
    // The test expects a weekPoint of 3 on the Wednesday 2005-03-02.
    EXPECT_EQ(wednesday->weekPoint, 3);

    // A phone's export: all-day trip, a folded Japanese summary with an
    // absolute alarm, and what the bar cannot hold.
    r = Cli({"import", FixturePath("ical/phone_export.ics"), "--dir", a_});
    ASSERT_EQ(r.code, 0) << r.err;
    const MonthSchedule april = Month(a_, "200504");
    for (const char* day : {"20050405", "20050406"}) {
        const DayRecord* rec = april.Find(day);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->memo, "Trip to Kyoto");
    }
    // Month files hold CP932 text, so the expected summary and category are converted from UTF-8.
    // The folded summary arrives as one unbroken string.
    const TimeSchedule japanese{
        "10:00",
        "11:00",
        Utf8ToSjis("会議"),
        Utf8ToSjis("東京本社で四半期の予算についての打ち合わせ、資料は前日までに共有すること（会議室Ａ）"),
        true,
        5min};
    EXPECT_EQ(SchedulesOf(april, "20050406"), std::vector<TimeSchedule>{japanese});
    // The coffee cup has no CP932 form and becomes '?', and one note lists the characters that
    // were replaced.
    EXPECT_EQ(SchedulesOf(april, "20050407"),
              (std::vector<TimeSchedule>{{"09:00", "09:30", "", "Coffee ? break", false, 0min}}));
    // The conference on the 8th is longer than a day, so it is dropped, not cut short.
    EXPECT_TRUE(SchedulesOf(april, "20050408").empty());
    for (const char* note :
         {"! 2005-04-07 \"Coffee ☕ break\": SUMMARY has characters outside CP932; they become ?: ☕\n",
          "! 2005-04-07 \"Coffee ☕ break\": an alarm relative to the end is not imported\n",
          "! 2005-04-07 \"Coffee ☕ break\": LOCATION is not imported\n",
          "! 2005-04-08 \"Conference\": longer than a day; not imported\n"})
        EXPECT_NE(r.out.find(note), std::string::npos) << note << r.out;
}

TEST_F(IcalTest, ImportMergesWithoutLosingAnything) {
    // The 21st already has a pink day, room 3 at 10:00 to 11:30, and a memo.
    const std::string original = ReadBytes(FixturePath("data/200503.xml"));  // the 21st: pink, room 3 at 10:00, a memo
    WriteBytes(a_ + "/200503.xml", original);
    const std::string ics = b_ + "/in.ics";
    WriteBytes(
        ics,
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n"
        "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20050321T100000\r\nDTEND:20050321T120000\r\nSUMMARY:room 3\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20050321T140000\r\nSUMMARY:call\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:3\r\nDTSTART;VALUE=DATE:20050321\r\nSUMMARY:bring the papers\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:4\r\nDTSTART;VALUE=DATE:20050321\r\nSUMMARY:holiday\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:5\r\nDTSTART;VALUE=DATE:20050321\r\nSUMMARY:x\r\n"
        "X-PEBBLECAL-BUTTONNAME:blue\r\nX-PEBBLECAL-FONTNAME:normal\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");

    // A dry run reports what would change but must leave the month file byte-identical.
    const CliRun dry = Cli({"import", ics, "--dir", a_, "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    // An event that starts at the same time with the same summary counts as present, even though
    // its end (12:00) differs from the stored 11:30.
    EXPECT_NE(dry.out.find("= 2005-03-21 10:00-12:00 room 3: already present\n"), std::string::npos) << dry.out;
    // An event with no DTEND becomes an entry whose start and end are equal.
    EXPECT_NE(dry.out.find("+ 2005-03-21 14:00-14:00 call\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("2 would be added, 3 already present\nwould write "), std::string::npos) << dry.out;
    EXPECT_EQ(ReadBytes(a_ + "/200503.xml"), original);

    const CliRun r = Cli({"import", ics, "--dir", a_});
    ASSERT_EQ(r.code, 0) << r.err;
    // A memo event whose colours differ from the day's is reported, and the day's colours are
    // kept.
    EXPECT_NE(r.out.find("! 2005-03-21 memo (colours blue / normal): the day keeps its colours pink / holiday\n"),
              std::string::npos)
        << r.out;
    const MonthSchedule march = Month(a_, "200503");
    const DayRecord* day = march.Find("20050321");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->buttonName, "pink");
    // All-day events end up in the memo, joined by CRLF.
    EXPECT_EQ(day->memo, "bring the papers\r\nholiday");
    EXPECT_EQ(day->timeSchedules, (std::vector<TimeSchedule>{{"10:00", "11:30", "meeting", "room 3", true, 15min},
                                                             {"14:00", "14:00", "", "call", false, 0min}}));
}

TEST_F(IcalTest, HostileInputIsRefusedAndNothingWritten) {
    const std::string huge = b_ + "/huge.ics";
    {
        // Lines of 7 + 70 + 2 = 79 bytes are added until the text passes 32 MiB (32 << 20 =
        // 33554432 bytes), so the file is just over the limit.
        std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        const std::string line = "X-FILL:" + std::string(70, 'x') + "\r\n";
        while (text.size() <= (32u << 20)) text += line;
        WriteBytes(huge, text + "END:VCALENDAR\r\n");
    }
    const std::string nul = b_ + "/nul.ics";
    // The explicit length keeps the bytes after the embedded NUL, which the const char*
    // constructor would drop.
    WriteBytes(nul, std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-A:a\0b\r\nEND:VCALENDAR\r\n", 46));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {huge, "larger than 32 MiB"},
        {nul, "NUL byte"},
        {FixturePath("ical/broken_line.ics"), "a line cannot be read: Got a data line"},
        {FixturePath("ical/endless_rrule.ics"), "more than 20000 occurrences"},
        {FixturePath("ical/truncated.ics"), "no complete VCALENDAR"},
        {b_ + "/missing.ics", "cannot open"},
    };
    // Each refusal exits with 1, names its reason, and says nothing was written.
    for (const auto& [file, why] : cases) {
        const CliRun r = Cli({"import", file, "--dir", a_});
        EXPECT_EQ(r.code, 1) << file;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
    }
    // Not even a month file or sync state may appear in a_.
    EXPECT_TRUE(std::filesystem::is_empty(a_));
}

// Another calendar's event moved and its SEQUENCE raised: the copy imported
// before is replaced, not doubled; an older version changes nothing; a copy
// the user changed here stays beside the update.
TEST_F(IcalTest, AnUpdatedEventReplacesItsCopy) {
    // Wraps the given events in a calendar, imports it into a_, and returns the report from
    // standard output.
    const auto import = [&](const std::string& events) {
        const std::string ics = b_ + "/in.ics";
        WriteBytes(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + events + "END:VCALENDAR\r\n");
        const CliRun r = Cli({"import", ics, "--dir", a_});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    };
    // These events have no DTEND, so each imports as an entry whose start and end are equal, as
    // the 15:30-15:30 check below shows.
    const auto event = [](const std::string& uid, int sequence, const std::string& start, const std::string& summary) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSEQUENCE:" + std::to_string(sequence) + "\r\nDTSTART:" + start +
               "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
    };
    // A day key such as 20050321 finds its month file by its first six characters, 200503.
    const auto day = [&](const std::string& key) { return SchedulesOf(Month(a_, key.substr(0, 6)), key); };

    import(event("dentist", 0, "20050321T100000", "dentist") + event("call", 0, "20050322T090000", "call") +
           "BEGIN:VEVENT\r\nUID:trip\r\nDTSTART;VALUE=DATE:20050323\r\nSUMMARY:trip\r\nEND:VEVENT\r\n");
    // The dentist moves to the 24th under SEQUENCE 1, the call comes again unchanged, and the
    // all-day trip moves from the 23rd to the 25th.
    std::string out =
        import(event("dentist", 1, "20050324T153000", "dentist") + event("call", 0, "20050322T090000", "call") +
               "BEGIN:VEVENT\r\nUID:trip\r\nSEQUENCE:1\r\nDTSTART;VALUE=DATE:20050325\r\n"
               "SUMMARY:trip\r\nEND:VEVENT\r\n");
    EXPECT_NE(out.find("- 2005-03-21 10:00-10:00 dentist: replaced by its update\n"), std::string::npos) << out;
    EXPECT_TRUE(day("20050321").empty());
    EXPECT_EQ(day("20050324"), (std::vector<TimeSchedule>{{"15:30", "15:30", "", "dentist", false, 0min}}));
    // The unchanged call is neither doubled nor dropped.
    EXPECT_EQ(day("20050322").size(), 1u);
    const auto memo = [&](const std::string& key) {
        const MonthSchedule month = Month(a_, key.substr(0, 6));
        const DayRecord* rec = month.Find(key);
        return rec != nullptr ? rec->memo : std::string();
    };
    // The trip's memo moved with it, leaving the 23rd empty.
    EXPECT_EQ(memo("20050323"), "");
    EXPECT_EQ(memo("20050325"), "trip");

    // An older SEQUENCE is a stale copy.
    out = import(event("dentist", 0, "20050321T100000", "dentist"));
    // 0 is below the SEQUENCE 1 recorded at the last import, so the old date is not restored.
    EXPECT_NE(out.find("older than the version taken before (SEQUENCE 0 < 1); not imported"), std::string::npos) << out;
    EXPECT_TRUE(day("20050321").empty());

    // The user changed the copy here: the update comes beside it.
    MonthSchedule march = Month(a_, "200503");
    DayRecord* edited = march.Find("20050324");
    ASSERT_NE(edited, nullptr);
    // Changing the attribute by hand makes the stored copy differ from what the import recorded.
    edited->timeSchedules.at(0).attribute = "mine";
    ASSERT_TRUE(WriteMonthFile(a_, march, Ym(2005, 3), HolidayCalendar{}));
    out = import(event("dentist", 2, "20050324T160000", "dentist"));
    EXPECT_NE(out.find("! 2005-03-24 15:30-15:30 dentist: no longer as it was imported"), std::string::npos) << out;
    // The edited copy stays and the update for SEQUENCE 2 is added beside it.
    EXPECT_EQ(day("20050324"), (std::vector<TimeSchedule>{{"15:30", "15:30", "mine", "dentist", false, 0min},
                                                          {"16:00", "16:00", "", "dentist", false, 0min}}));
}

TEST_F(IcalTest, UnreadableMonthFileStopsTheImport) {
    // A cut-off XML file for a month the import needs.
    WriteBytes(a_ + "/200503.xml", "<root><date");
    const CliRun r = Cli({"import", FixturePath("ical/weekly_meeting.ics"), "--dir", a_});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("200503.xml cannot be read; nothing is imported"), std::string::npos) << r.err;
    // The unreadable file must not be replaced by an import's output.
    EXPECT_EQ(ReadBytes(a_ + "/200503.xml"), "<root><date");
}

// An import writes all its months or none: a month that cannot be replaced
// is found before the first write.
TEST_F(IcalTest, ImportWritesAllMonthsOrNone) {
    const std::string ics = a_ + "/two-months.ics";
    WriteBytes(ics,
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
               "BEGIN:VEVENT\r\nUID:feb@test\r\nDTSTAMP:20050101T000000Z\r\nDTSTART:20050210T100000\r\n"
               "DTEND:20050210T110000\r\nSUMMARY:February\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:mar@test\r\nDTSTAMP:20050101T000000Z\r\nDTSTART:20050310T100000\r\n"
               "DTEND:20050310T110000\r\nSUMMARY:March\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    for (const int month : {2, 3}) {
        // Both months exist before the import, so the import must replace each file.
        ASSERT_TRUE(WriteMonthFile(b_, MonthSchedule{}, Ym(2005, month), HolidayCalendar{}));
    }
    const std::string february = ReadBytes(b_ + "/200502.xml");
    // March is made read-only, which must stop the whole import before February is written.
    ASSERT_EQ(chmod((b_ + "/200503.xml").c_str(), 0444), 0);
    const CliRun r = Cli({"import", ics, "--dir", b_});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("200503.xml"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing is imported"), std::string::npos) << r.err;
    // February unchanged proves the check on March ran before any write.
    EXPECT_EQ(ReadBytes(b_ + "/200502.xml"), february);
}

TEST_F(IcalTest, BadArgumentsGiveOneLineAndExitCode2) {
    // Missing months, a reversed range, a four-digit month, an extra positional argument, an
    // option without its value, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"export"},
        {"export", "200503"},
        {"export", "200504", "200503"},
        {"export", "2005", "200503"},
        {"export", "200501", "200502", "200503"},
        {"export", "200501", "200502", "--output"},
        {"import"},
        {"import", "a.ics", "b.ics"},
        {"import", "a.ics", "--dir"},
        {"import", "--bogus"},
    };
    for (const auto& args : bad) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 2) << args.size();
        // Each error is exactly one line on standard error.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// A sync state file of an earlier run reads the same and is written back
// unchanged: a notification is "1" or "0", its before a count of minutes.
TEST_F(IcalTest, UidLedgerKeepsItsFileAsItWas) {
    // A header line, one U line and two S lines. A "-" field reads as empty, and the second S line
    // keeps a negative before of -5 minutes.
    const std::string text =
        "pebblecal-uids 1\n"
        "U 61 3 - - -\n"
        "S 2005 3 21 31303a3030 31313a3330 - 6d 1 15\n"
        "S 2005 3 22 - - - - 0 -5\n";
    std::filesystem::create_directory(a_ + "/sync");
    WriteBytes(a_ + "/sync/import.uids", text);
    UidLedger ledger;
    ASSERT_TRUE(ReadUidLedger(a_, "import", ledger));
    // The file's single UID is read under the key "a", and that UID holds both S entries.
    const std::vector<ImportedEntry>& entries = ledger.at("a").entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(*entries[0].schedule, (TimeSchedule{"10:00", "11:30", "", "m", true, 15min}));
    EXPECT_EQ(*entries[1].schedule, (TimeSchedule{"", "", "", "", false, -5min}));
    ASSERT_TRUE(WriteUidLedger(a_, "import", ledger));
    // Reading and then writing must reproduce the file byte for byte.
    EXPECT_EQ(ReadBytes(a_ + "/sync/import.uids"), text);
}

// libical holds a trigger in int seconds: a before from a file too long for
// that is cut to the longest trigger, not wrapped around.
TEST(TriggerBefore, IsTheLeadInSecondsCutToWhatLibicalHolds) {
    // The trigger is the before with its sign reversed, in seconds: 10 minutes gives -600 and -5
    // minutes gives 300. INT_MAX minutes cannot fit in int seconds, so it is held at -INT_MAX.
    // INT_MIN minutes is held at INT_MAX, not wrapped to a negative value.
    const std::pair<std::chrono::minutes, int> cases[] = {
        {10min, -600},
        {-5min, 300},
        {std::chrono::minutes{INT_MAX}, -INT_MAX},
        {std::chrono::minutes{INT_MIN}, INT_MAX},
    };
    for (const auto& [before, seconds] : cases)
        EXPECT_EQ(icaldurationtype_as_int(ical::TriggerBefore(before).duration), seconds) << before.count();
}

}  // namespace
}  // namespace pebble
