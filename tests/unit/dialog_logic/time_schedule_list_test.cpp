/*
 * Checks the time-schedule helpers: composing "HH:MM" from typed parts, splitting a start back
 * into its parts, sorting a day's list by start, and turning one schedule into the six cells of a
 * list row.
 */
#include "core/dialog_logic/time_schedule_list.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

using namespace std::chrono_literals;

// Only a one-character part is padded with a zero. Longer or out-of-range parts pass unchecked, as
// "10:123" and "10:" show.
TEST(ComposeTime, PadsOnlyOneCharacterParts) {
    EXPECT_EQ(ComposeTime("09", "5"), "09:05");
    EXPECT_EQ(ComposeTime("9", "75"), "09:75");
    EXPECT_EQ(ComposeTime("10", "123"), "10:123");
    EXPECT_EQ(ComposeTime("10", ""), "10:");
}

// The minute is the last two characters, so "10:123" gives "23", and a single "7" serves as both
// hour and minute.
TEST(TimeParts, FirstTwoAndLastTwoCharacters) {
    EXPECT_EQ(HourPart("10:30"), "10");
    EXPECT_EQ(MinutePart("10:30"), "30");
    EXPECT_EQ(MinutePart("10:123"), "23");
    EXPECT_EQ(HourPart("7"), "7");
    EXPECT_EQ(MinutePart("7"), "7");
}

TimeSchedule At(std::string start, std::string message) {
    TimeSchedule s;
    s.start = std::move(start);
    s.message = std::move(message);
    return s;
}

std::vector<std::string> Messages(const std::vector<TimeSchedule>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.message);
    return out;
}

// Equal starts do not keep their order: B1 then B2 come back as B2 then B1. An empty start sorts
// before every time.
TEST(SortDaySchedules, ExchangeSortReordersEqualStarts) {
    std::vector<TimeSchedule> list{At("10:00", "B1"), At("10:00", "B2"), At("09:00", "A")};
    SortDaySchedules(list);
    EXPECT_EQ(Messages(list), (std::vector<std::string>{"A", "B2", "B1"}));

    std::vector<TimeSchedule> plain{At("12:00", "c"), At("08:30", "a"), At("10:00", "b"), At("", "e")};
    SortDaySchedules(plain);
    EXPECT_EQ(Messages(plain), (std::vector<std::string>{"e", "a", "b", "c"}));

    std::vector<TimeSchedule> none;
    SortDaySchedules(none);
    EXPECT_TRUE(none.empty());
}

TEST(TimeScheduleRow, ShowsTimerAndMinutes) {
    // A row reads start, end, "ON" or "OFF" for the notify flag, the signed lead minutes, then the
    // two texts.
    TimeSchedule s{"10:00", "11:30", "meeting", "room 3", true, 15min};
    EXPECT_EQ(TimeScheduleRow(s), (std::array<std::string, 6>{"10:00", "11:30", "ON", "15", "meeting", "room 3"}));
    s.notify = false;
    s.before = -5min;
    EXPECT_EQ(TimeScheduleRow(s)[2], "OFF");
    EXPECT_EQ(TimeScheduleRow(s)[3], "-5");
}

}  // namespace
}  // namespace pebble
