#include "core/dialog_logic/editor_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/month_file.hpp"
#include "core/dialog_logic/color_names.hpp"
#include "core/text/encoding.hpp"
#include "support/dates.hpp"
#include "support/scoped_dir.hpp"

namespace pebble {
namespace {

// A session on a scratch data folder, today being 15 March 2005; the user's
// answers are scripted ("Yes" when none is left) and the questions recorded.
class EditorSessionTest : public ::testing::Test {
protected:
    EditorSessionTest()
        : session(
              folder.Path(), HolidayCalendar{},
              [this](const std::string& q, Tone) {
                  asked.push_back(q);
                  if (answers.empty()) return true;
                  const bool yes = answers.front();
                  answers.erase(answers.begin());
                  return yes;
              },
              lastSave) {}

    EditorStep Open(int year, int month, int day) {
        ColorTable colors;
        colors.SetBuiltIns();
        const DateInfo today = HolidayCalendar{}.Describe(Ymd(2005, 3, 15));
        const DateInfo date = HolidayCalendar{}.Describe(Ymd(year, month, day));
        return session.Open({colors, today, date, DefaultBackgroundName(date, today), DefaultTextName(date)});
    }
    static EditorFields Schedule(const char* hour, const char* minute, const char* memo) {
        EditorFields f;
        f.startHour = hour;
        f.endHour = "00";
        f.startMinute = minute;
        f.endMinute = "00";
        f.memo = memo;
        f.before = "0";
        return f;
    }
    Date Shown() const { return session.ShownDay().date; }
    std::optional<DayRecord> Stored(const std::string& dayKey) const {
        MonthSchedule read;
        ReadMonthFile(folder.Path(), dayKey.substr(0, 6), read, HolidayCalendar{});
        const DayRecord* rec = read.Find(dayKey);
        return rec ? std::optional<DayRecord>(*rec) : std::nullopt;
    }

    test::ScopedDataFolder folder;
    std::vector<std::string> asked;
    std::vector<bool> answers;
    LastSave lastSave;
    EditorSession session;
};

TEST_F(EditorSessionTest, OpensWithinTheEditorsYearsOnTheDaysDefaults) {
    const EditorStep step = Open(1999, 6, 6);
    EXPECT_EQ(Shown(), Ymd(2004, 1, 1));
    EXPECT_TRUE(step.dayShown);
    EXPECT_TRUE(step.warnings.empty());
    Open(2005, 3, 21);  // a substitute holiday
    EXPECT_EQ(DayKey(session.ShownDay().date), "20050321");
    EXPECT_EQ(session.BackName(), "normal");
    EXPECT_EQ(session.TextName(), "holiday");
    EXPECT_EQ(session.TextColor(), Rgb(255, 0, 255));
}

// A move reads the month again (the day list's keeps it); what was typed is
// asked about first, and a save the user then refuses, or the file refuses,
// keeps the editor on the day.
TEST_F(EditorSessionTest, AMoveHappensOnlyOnceWhatWasTypedIsSavedOrDropped) {
    struct Case {
        const char* typed;
        std::vector<bool> answers;
        bool blockFile;
        bool moved;
        const char* stored;  // the memo the file holds afterwards
    };
    const Case cases[] = {
        {"歯医者", {true}, false, true, "歯医者"},         {"歯医者", {false}, false, true, ""},
        {"😀歯医者", {true, false}, false, false, ""},  // "?" for 😀 refused
        {"😀歯医者", {true, true}, false, true, "?歯医者"}, {"歯医者", {true}, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.answers.size()) + (c.blockFile ? " blocked" : ""));
        std::filesystem::remove_all(MonthFilePath(folder.Path(), "200503"));
        Open(2005, 3, 16);
        if (c.blockFile) std::filesystem::create_directory(MonthFilePath(folder.Path(), "200503"));
        EditorFields fields;
        fields.freeMemo = c.typed;
        asked.clear();
        answers = c.answers;
        const EditorStep step = session.Navigate(EditorMove::NextWeek, fields);
        EXPECT_EQ(step.done, c.moved);
        EXPECT_EQ(Shown(), c.moved ? Ymd(2005, 3, 23) : Ymd(2005, 3, 16));
        EXPECT_EQ(asked.size(), c.answers.size());
        EXPECT_EQ(asked[0], DiscardQuestion(Unadded::kMemo));
        EXPECT_EQ(step.warnings.size(), c.blockFile ? 1u : 0u);
        if (!c.blockFile) {
            EXPECT_EQ(Stored("20050316").value_or(DayRecord{}).memo, Utf8ToSjis(c.stored));
        }
    }
    // The day list keeps the month, with a schedule added but not saved.
    Open(2005, 3, 16);
    ASSERT_TRUE(session.Add(Schedule("10", "00", "会議")).done);
    EXPECT_TRUE(session.ChooseDay(17, {}).done);
    EXPECT_TRUE(session.ChooseDay(16, {}).done);
    EXPECT_EQ(session.DaySchedules().size(), 1u);
    answers = {false};  // not saved when asked
    EXPECT_TRUE(session.ChooseMonth(4, {}).done);
    EXPECT_EQ(Shown(), Ymd(2005, 4, 16));
    EXPECT_TRUE(session.Month().Empty());
}

// Add composes and sorts without writing the month; update writes it before
// sorting; update and delete need a pick; what is no time is refused.
TEST_F(EditorSessionTest, TheListsStepsAndTheirWarnings) {
    Open(2005, 3, 16);
    EXPECT_EQ(session.Add(Schedule("10", "5", "B")).wordsShown, "");
    ASSERT_TRUE(session.Add(Schedule("09", "３０", "A")).done);  // full-width, as typed by an input method
    ASSERT_EQ(session.DaySchedules().size(), 2u);
    EXPECT_EQ(session.DaySchedules()[0].start, "09:30");
    EXPECT_EQ(session.DaySchedules()[1].start, "10:05");
    EXPECT_EQ(session.MemoWords(), (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(Stored("20050316"));

    for (const EditorStep& step : {session.Update(Schedule("08", "00", "C")), session.Delete()}) {
        EXPECT_FALSE(step.done);
        EXPECT_EQ(step.warnings, std::vector<std::string>{"リストから選択してください"});
    }
    for (const char* minute : {"60", "x", ""}) {
        const EditorStep step = session.Add(Schedule("11", minute, "D"));
        EXPECT_FALSE(step.done) << minute;
        EXPECT_EQ(step.warnings.size(), 1u) << minute;
    }
    EditorFields noHour = Schedule("11", "00", "D");
    noHour.startHour.reset();
    EXPECT_EQ(session.Add(noHour).warnings.size(), 1u);
    EXPECT_EQ(session.DaySchedules().size(), 2u);

    const EditorStep picked = session.Pick(1);
    ASSERT_TRUE(picked.picked);
    EXPECT_EQ(picked.picked->startHour, "10");
    EXPECT_EQ(picked.picked->startMinute, "05");
    const EditorStep updated = session.Update(Schedule("08", "00", "B"));
    EXPECT_TRUE(updated.done && updated.listShown);
    EXPECT_EQ(session.Picked(), -1);
    const std::optional<DayRecord> day = Stored("20050316");
    ASSERT_TRUE(day);
    ASSERT_EQ(day->timeSchedules.size(), 2u);
    EXPECT_EQ(day->timeSchedules[1].start, "08:00");  // written before the sort
    EXPECT_EQ(session.DaySchedules()[0].start, "08:00");

    session.Pick(0);
    const EditorStep deleted = session.Delete();
    EXPECT_TRUE(deleted.done && deleted.inputsCleared);
    EXPECT_EQ(session.DaySchedules().size(), 1u);
    EXPECT_EQ(Stored("20050316")->timeSchedules.size(), 2u);  // not written
}

// Closing asks about what would be lost: a typed schedule is added and the
// editor stays; the list, the day's memo or its colours are saved as OK
// saves them, and the editor ends as after OK.
TEST_F(EditorSessionTest, CloseAsksAndSavesAsOkDoes) {
    Open(2005, 3, 16);
    EXPECT_TRUE(session.Close({}).done);
    EXPECT_TRUE(asked.empty());

    EditorFields typed = Schedule("09", "00", "typed");
    session.TypedSchedule();
    EditorStep step = session.Close(typed);
    EXPECT_FALSE(step.done);
    EXPECT_EQ(asked, std::vector<std::string>{DiscardQuestion(Unadded::kSchedule)});
    EXPECT_EQ(session.DaySchedules().size(), 1u);

    asked.clear();
    session.ChooseColor(ColorGroup::Button, 1);  // "today"
    EditorFields memo;
    memo.freeMemo = "one\ntwo";
    step = session.Close(memo);
    EXPECT_TRUE(step.done && step.accepted);
    EXPECT_EQ(asked, std::vector<std::string>{DiscardQuestion(Unadded::kSchedules)});
    const std::optional<DayRecord> day = Stored("20050316");
    ASSERT_TRUE(day);
    EXPECT_EQ(day->buttonName, "today");
    EXPECT_EQ(day->memo, "one\r\ntwo");  // as read back
    EXPECT_EQ(session.Month().Find("20050316")->memo, "one\r\ntwo");
    EXPECT_TRUE(lastSave.IsOwn(MonthFilePath(folder.Path(), "200503")));  // not news to the bar's watch

    Open(2005, 3, 17);
    asked.clear();
    session.ChooseColor(ColorGroup::Button, 1);
    answers = {false};
    step = session.Close({});
    EXPECT_TRUE(step.done);
    EXPECT_FALSE(step.accepted);
    EXPECT_EQ(asked, std::vector<std::string>{DiscardQuestion(Unadded::kColors)});
    EXPECT_EQ(Stored("20050317").value_or(DayRecord{}).buttonName, "normal");
}

}  // namespace
}  // namespace pebble
