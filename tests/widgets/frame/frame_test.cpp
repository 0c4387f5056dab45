#include "ui/frame/pebble_wnd.hpp"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/data/month_file.hpp"
#include "core/data/paths.hpp"
#include "core/text/encoding.hpp"
#include "platform/doubles/in_memory_appbar_shell.hpp"
#include "platform/doubles/recording_notifier.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"
#include "platform/sound/sound_player.hpp"

namespace pebble {
namespace {

// Remembers how many sounds had started when each box was shown.
struct OrderedMessageBox final : MessageBox {
    MessageAnswer Show(const MessageRequest& r) override {
        shown.push_back(r);
        soundsBefore.push_back(sound->played.size());
        return MessageAnswer::Ok;
    }
    using MessageBox::Show;
    RecordingSoundPlayer* sound = nullptr;
    std::vector<MessageRequest> shown;
    std::vector<std::size_t> soundsBefore;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetDataDirectory(dir.path().toStdString());
        messages.sound = &sound;
        services = Services{&clock, &messages, &shell, &metrics, &sound, nullptr, &notifier};
    }
    void TearDown() override { SetDataDirectory(""); }

    std::string Ini() const { return dir.filePath("pebblecal.ini").toStdString(); }
    std::string ReadIni() const {
        std::ifstream in(Ini(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteIni(const std::string& text) const { std::ofstream(Ini(), std::ios::binary) << text; }

    // Today's month file with the given schedules on the 15th.
    void WriteToday(std::vector<TimeSchedule> list, int month = 3) const {
        MonthSchedule s;
        DayRecord& d = s.GetOrCreate(DayKey(2005, month, 15));
        d.value = 15;
        d.timeSchedules = std::move(list);
        DateInfo edited{2005, month, 15, 2, MonthKey(2005, month), DayKey(2005, month, 15), 0};
        ASSERT_TRUE(WriteMonthFile(s, edited, 31));
    }

    QTemporaryDir dir;
    FixedClock clock{LocalTime{2005, 3, 15, 9, 0, 0}};
    OrderedMessageBox messages;
    InMemoryAppBarShell shell;
    FixedSystemMetrics metrics;
    RecordingSoundPlayer sound;
    RecordingNotifier notifier;
    Services services;
};

TEST_F(FrameTest, StartsDockedOnTopWithoutSettingsAndSavesAtTheEnd) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    const auto bar = static_cast<AppBarHandle>(frame.winId());
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 1024, 32));
    ASSERT_NE(shell.Reserved(bar), nullptr);
    EXPECT_EQ(*shell.Reserved(bar), (AppBarRect{0, 0, 1024, 32}));
    EXPECT_EQ(shell.stacking.at(bar), StackingBand::TopMost);
    EXPECT_TRUE(frame.Strip().IsHorizontal());
    EXPECT_EQ(frame.Strip().geometry(), QRect(4, 4, 1016, 24));

    frame.OnCommand(kIdHide);  // "隠す"
    EXPECT_FALSE(shell.IsRegistered(bar));
    EXPECT_TRUE(frame.PointerWatchActive());
    EXPECT_NE(ReadIni().find("hide=1"), std::string::npos);

    frame.OnCommand(kIdExit);
    EXPECT_NE(ReadIni().find("position=1"), std::string::npos);
    EXPECT_NE(ReadIni().find("hide=1"), std::string::npos);
    EXPECT_EQ(shell.calls.back().message, "REMOVE");
}

TEST_F(FrameTest, EdgeOutsideTheFourCodesDocksAtTheTop) {
    WriteIni("[WINDOW]\r\nposition=9\r\nhide=0\r\n");
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 1024, 32));
}

TEST_F(FrameTest, DocksOnTheSavedMonitorAndMovesWhenTheSheetChoosesAnother) {
    metrics.monitors = {{"DP-1", {0, 0, 1024, 768}, true}, {"HDMI-1", {1024, 0, 2304, 1024}, false}};
    WriteIni("[WINDOW]\r\nposition=1\r\nhide=0\r\nmonitor=HDMI-1\r\n");
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.geometry(), QRect(1024, 0, 1280, 32));
    BarSettings edited = frame.CurrentSettings();
    EXPECT_EQ(edited.monitor, "HDMI-1");
    edited.monitor.clear();  // the primary
    frame.SettingsSheetClosed(true, edited);
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 1024, 32));
    EXPECT_EQ(ReadIni().find("monitor=HDMI-1"), std::string::npos);
}

TEST_F(FrameTest, RefusedRegistrationFailsTheCreation) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(shell.New(static_cast<AppBarHandle>(frame.winId()), nullptr));
    EXPECT_FALSE(frame.Create());
}

TEST_F(FrameTest, AlarmStartsTheSoundThenShowsTheBoxOnce) {
    WriteIni("[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=1\r\nfileName=" + Utf8ToSjis("鐘.wav") + "\r\n");
    WriteToday({TimeSchedule{"09:30", "10:00", Utf8ToSjis("仕事"), Utf8ToSjis("会議"), 1, 15}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    ASSERT_EQ(frame.Alarms().size(), 1u);

    clock.Set(LocalTime{2005, 3, 15, 9, 14, 50});
    frame.AlarmTick();
    EXPECT_TRUE(messages.shown.empty());
    clock.Set(LocalTime{2005, 3, 15, 9, 15, 5});
    frame.AlarmTick();
    clock.Set(LocalTime{2005, 3, 15, 9, 15, 20});
    frame.AlarmTick();
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string text = "【アラーム通知】\n\n09時30分開始予定のスケジュール\n会議[仕事]まで，後15分です\n\n現在時刻：09時15分";
    EXPECT_EQ(messages.shown[0], (MessageRequest{text, MessageIcon::Information, MessageButtons::Ok, true}));
    EXPECT_EQ(sound.played, std::vector<std::string>{"鐘.wav"});
    EXPECT_EQ(messages.soundsBefore[0], 1u);
    EXPECT_EQ(notifier.sent, (decltype(notifier.sent){{"pebbleCAL", text}}));
}

TEST_F(FrameTest, AlarmStaysOffTheDesktopsNotificationsWhenTurnedOff) {
    WriteIni("[SOUND]\r\nnotify=0\r\n");
    WriteToday({TimeSchedule{"09:30", "10:00", "a", "m", 1, 0}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    clock.Set(LocalTime{2005, 3, 15, 9, 30, 0});
    frame.AlarmTick();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(notifier.sent.empty());
}

TEST_F(FrameTest, TableComesFromTodaysMonthWhileAnotherIsShown) {
    WriteToday({TimeSchedule{"11:00", "12:00", "a", "m", 1, 0}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    frame.Strip().MonthCommand(kNextMonth);
    ASSERT_EQ(frame.Strip().m_shown.monthKey, "200504");
    frame.RebuildAlarmTable();
    EXPECT_EQ(frame.Alarms().count("200503151100"), 1u);
}

TEST_F(FrameTest, AlarmAtMidnightIsShownOnTheNewDay) {
    clock.Set(LocalTime{2005, 3, 31, 23, 59, 50});
    MonthSchedule april;
    DayRecord& first = april.GetOrCreate("20050401");
    first.value = 1;
    first.timeSchedules = {TimeSchedule{"00:00", "00:30", "a", "new month", 1, 0}};
    ASSERT_TRUE(WriteMonthFile(april, DateInfo{2005, 4, 1, 5, "200504", "20050401", 0}, 30));
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());

    clock.Set(LocalTime{2005, 4, 1, 0, 0, 5});
    frame.AlarmTick();  // the first tick of the day rolls over and announces
    clock.Set(LocalTime{2005, 4, 1, 0, 0, 20});
    frame.AlarmTick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("new month[a]の時間になりました"), std::string::npos);
}

TEST_F(FrameTest, DayRollOverFollowsTheCalendar) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    frame.Strip().MonthCommand(kPreviousMonth);  // the strip shows February

    clock.Set(LocalTime{2005, 3, 16, 0, 0, 5});
    frame.AlarmTick();  // a later day: back to today's month
    EXPECT_EQ(frame.Strip().m_today.dayKey, "20050316");
    EXPECT_EQ(frame.Strip().m_shown.monthKey, "200503");

    frame.Strip().MonthCommand(kNextMonth);  // shows April
    clock.Set(LocalTime{2005, 4, 16, 0, 0, 5});
    frame.AlarmTick();  // slept to the 16th of the next month: nothing noticed
    EXPECT_EQ(frame.Strip().m_today.dayKey, "20050316");

    clock.Set(LocalTime{2005, 4, 1, 0, 0, 5});
    frame.AlarmTick();  // a smaller day number: one month on from the shown one
    EXPECT_EQ(frame.Strip().m_today.dayKey, "20050401");
    EXPECT_EQ(frame.Strip().m_shown.monthKey, "200505");
}

}  // namespace
}  // namespace pebble
