#include "core/bar_logic/strip_model.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(StripModel, StartsOnTodaysMonthSetUp) {
    const StripModel leap(DateAt(2004, 2, 10, HolidayCalendar{}));
    EXPECT_EQ(leap.Shown().monthKey, "200402");
    EXPECT_EQ(leap.Shown().Length(), 29);
    EXPECT_EQ(leap.Shown().firstWeekday, Weekday::kSunday);  // 1 February 2004 was a Sunday
    const StripModel noClock{DateInfo{}};
    EXPECT_EQ(noClock.Shown().Length(), 0);
}

TEST(StripModel, MonthStepsFollowToday) {
    StripModel m(DateAt(2005, 3, 15, HolidayCalendar{}));
    EXPECT_TRUE(m.StepMonth(kNextMonth));
    EXPECT_EQ(m.Shown().monthKey, "200504");
    m.SetToday(DateAt(2005, 6, 1, HolidayCalendar{}));
    EXPECT_TRUE(m.StepMonth(kTodaysMonth));
    EXPECT_EQ(m.Shown().monthKey, "200506");
    m.ShowMonthOf(2000, 1, 31);
    EXPECT_FALSE(m.StepMonth(kPreviousMonth));
    EXPECT_EQ(m.Shown().dayKey, "20000131");
}

TEST(StripModel, MonthFileNotReadIsNotAnEmptyMonth) {
    StripModel m(DateAt(2005, 3, 15, HolidayCalendar{}));
    MonthSchedule partial;
    partial.GetOrCreate("20050301");
    m.SetRead(partial, MonthRead{MonthFileState::Malformed, false, "line 3: no end"}, "/d/200503.xml");
    EXPECT_TRUE(m.Schedule().Empty());
    EXPECT_EQ(m.NotRead(), std::string(kMonthNotRead) + "\n/d/200503.xml\nline 3: no end");
    m.SetRead(partial, MonthRead{MonthFileState::Read, true, ""}, "/d/200503.xml");  // stray bytes: read
    EXPECT_EQ(m.NotRead(), "");
    EXPECT_EQ(m.Schedule().Size(), 1u);
    m.SetRead({}, MonthRead{MonthFileState::Unreadable, false, "denied"}, "/d/200503.xml");
    EXPECT_NE(m.NotRead(), "");
    m.SetSchedule({});  // the editor's month was read
    EXPECT_EQ(m.NotRead(), "");
}

TEST(StripModel, EditorColoursAreMergedAndTheEditedDayCompleted) {
    StripModel m(DateAt(2005, 3, 15, HolidayCalendar{}));
    ColorTable own;
    own.buttonColors["kept"] = Rgb(5, 5, 5);
    own.buttonColors["changed"] = Rgb(1, 1, 1);
    m.SetColors(own);
    ColorTable edited;
    edited.buttonColors["changed"] = Rgb(2, 2, 2);
    edited.fontColors["new"] = Rgb(3, 3, 3);
    m.MergeColors(edited);
    EXPECT_EQ(m.Colors().buttonColors.at("kept"), Rgb(5, 5, 5));
    EXPECT_EQ(m.Colors().buttonColors.at("changed"), Rgb(2, 2, 2));
    EXPECT_EQ(m.Colors().fontColors.at("new"), Rgb(3, 3, 3));
    EXPECT_EQ(m.EditDay(21), DateAt(2005, 3, 21, HolidayCalendar{}));
    EXPECT_EQ(m.Edited(), DateAt(2005, 3, 21, HolidayCalendar{}));
}

}  // namespace
}  // namespace pebble
