/*
 * Tests for StripModel, which holds today's date, the shown month, that month's schedule and read
 * state, and the colour table. The model is built from today's DateInfo and shows today's month.
 * Month steps are relative to the shown month or to today. A month file that failed to read leaves
 * an empty schedule plus a message. Colours can be replaced or merged, and EditDay picks a day of
 * the shown month.
 */
#include "core/bar_logic/strip_model.hpp"
#include "support/dates.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(StripModel, StartsOnTodaysMonthSetUp) {
    // February 2004 is a leap month, so its length is 29.
    const StripModel leap(HolidayCalendar{}.Describe(Ymd(2004, 2, 10)));
    EXPECT_EQ(MonthKey(leap.Shown().month), "200402");
    EXPECT_EQ(leap.Shown().Length(), 29);
    EXPECT_EQ(leap.Shown().firstWeekday, Weekday::kSunday);  // 1 February 2004 was a Sunday
    // A default DateInfo leaves the model with a month of length 0.
    const StripModel noClock{DateInfo{}};
    EXPECT_EQ(noClock.Shown().Length(), 0);
}

TEST(StripModel, MonthStepsFollowToday) {
    StripModel m(HolidayCalendar{}.Describe(Ymd(2005, 3, 15)));
    // StepMonth returns true when the shown month changes.
    EXPECT_TRUE(m.StepMonth(MonthStep::kNext));
    EXPECT_EQ(MonthKey(m.Shown().month), "200504");
    // Setting today does not move the shown month; only the kTodays step jumps to it.
    m.SetToday(HolidayCalendar{}.Describe(Ymd(2005, 6, 1)));
    EXPECT_TRUE(m.StepMonth(MonthStep::kTodays));
    EXPECT_EQ(MonthKey(m.Shown().month), "200506");
    m.ShowMonth(Ym(2000, 1));
    // Stepping back from January 2000 is refused, and the month stays.
    EXPECT_FALSE(m.StepMonth(MonthStep::kPrevious));
    EXPECT_EQ(MonthKey(m.Shown().month), "200001");
}

TEST(StripModel, MonthFileNotReadIsNotAnEmptyMonth) {
    StripModel m(HolidayCalendar{}.Describe(Ymd(2005, 3, 15)));
    MonthSchedule partial;
    partial.GetOrCreate("20050301");
    // On a malformed read the partial schedule is dropped, and NotRead joins the fixed message,
    // the path and the detail with newlines.
    m.SetRead(partial, MonthRead{MonthFileState::Malformed, false, "line 3: no end"}, "/d/200503.xml");
    EXPECT_TRUE(m.Schedule().Empty());
    EXPECT_EQ(m.NotRead(), std::string(kMonthNotRead) + "\n/d/200503.xml\nline 3: no end");
    // A read state with the second field true still counts as read and keeps its one day.
    m.SetRead(partial, MonthRead{MonthFileState::Read, true, ""}, "/d/200503.xml");  // stray bytes: read
    EXPECT_EQ(m.NotRead(), "");
    EXPECT_EQ(m.Schedule().Size(), 1u);
    m.SetRead({}, MonthRead{MonthFileState::Unreadable, false, "denied"}, "/d/200503.xml");
    EXPECT_NE(m.NotRead(), "");
    // SetSchedule alone clears the not-read message.
    m.SetSchedule({});  // the editor's month was read
    EXPECT_EQ(m.NotRead(), "");
}

TEST(StripModel, EditorColoursAreMergedAndTheEditedDayCompleted) {
    StripModel m(HolidayCalendar{}.Describe(Ymd(2005, 3, 15)));
    ColorTable own;
    own.buttonColors["kept"] = Rgb(5, 5, 5);
    own.buttonColors["changed"] = Rgb(1, 1, 1);
    m.SetColors(own);
    ColorTable edited;
    edited.buttonColors["changed"] = Rgb(2, 2, 2);
    edited.fontColors["new"] = Rgb(3, 3, 3);
    // The merge overwrites names present in both tables, keeps the model's other names, and adds
    // new ones.
    m.MergeColors(edited);
    EXPECT_EQ(m.Colors().buttonColors.at("kept"), Rgb(5, 5, 5));
    EXPECT_EQ(m.Colors().buttonColors.at("changed"), Rgb(2, 2, 2));
    EXPECT_EQ(m.Colors().fontColors.at("new"), Rgb(3, 3, 3));
    // EditDay describes the given day of the shown month, March 2005, and Edited then returns the
    // same.
    EXPECT_EQ(m.EditDay(21), HolidayCalendar{}.Describe(Ymd(2005, 3, 21)));
    EXPECT_EQ(m.Edited(), HolidayCalendar{}.Describe(Ymd(2005, 3, 21)));
}

}  // namespace
}  // namespace pebble
