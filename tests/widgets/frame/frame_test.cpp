/*
 * Drives the bar's frame window through test doubles for the shell, clock, screen metrics, sound
 * player, desktop notifier and message box, with its INI and month files in a scratch data folder.
 * Each test builds a CpebbleCALWnd from the fixture's Services and calls Create. It then steers
 * the frame with OnCommand, SettingsSheetClosed, the strip's month commands and hand-driven
 * Alarms().Tick() calls after moving the FixedClock. Results are read back from the INI text, the
 * shell's reservations and stacking, the strip's model and buttons, and the boxes
 * OrderedMessageBox recorded in order. Nothing runs on a timer, so a tick happens only where a
 * test calls it.
 */
#include "ui/frame/pebble_wnd.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <sstream>

#include "core/data/month_file.hpp"
#include "core/text/encoding.hpp"
#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "ui/bar/color_button.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

// Remembers how many sounds had started when each box was shown, and which
// boxes would have held up the ticks.
struct OrderedMessageBox final : MessageBox {
    // A blocking box. It records the request and also lists its text in modal, then answers Ok so
    // the caller goes on. A test that finds modal empty has shown that the frame used only Notify.
    MessageAnswer Show(const MessageRequest& r) override {
        Record(r);
        modal.push_back(r.text);
        return MessageAnswer::Ok;
    }
    // Non-blocking box: it is recorded in shown but never in modal.
    void Notify(const MessageRequest& r) override { Record(r); }
    using MessageBox::Show;
    // Keeps shown and soundsBefore index for index. With the alarm test's numbers, soundsBefore[0]
    // == 1 means the one sound had already started when the first box appeared.
    void Record(const MessageRequest& r) {
        shown.push_back(r);
        soundsBefore.push_back(sound->played.size());
    }
    // Null until SetUp points it at the fixture's player, so Record must not run before SetUp.
    RecordingSoundPlayer* sound = nullptr;
    std::vector<MessageRequest> shown;
    std::vector<std::string> modal;
    std::vector<std::size_t> soundsBefore;
};

// The members are built in declaration order: the folder, then the doubles on its path, then the
// message box, and last the services, which take both.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { messages.sound = &sound; }

    // The INI sits in the data folder, so a test that writes none starts the frame without
    // settings.
    std::string Ini() const { return folder.File("pebblecal.ini"); }
    // Binary mode keeps the "\r\n" line ends that the tests search for. A missing file reads as an
    // empty string.
    std::string ReadIni() const {
        std::ifstream in(Ini(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Written in binary so the "\r\n" ends reach the file exactly as given.
    void WriteIni(const std::string& text) const { std::ofstream(Ini(), std::ios::binary) << text; }

    // Today's month file with the given schedules on the 15th.
    void WriteToday(std::vector<TimeSchedule> list, int month = 3) const {
        MonthSchedule s;
        // The 15th of the given month, for example "20050415" when month is 4. The alarm tests set
        // the clock to that day.
        DayRecord& d = s.GetOrCreate(DayKey(Ymd(2005, month, 15)));
        d.value = 15;
        d.timeSchedules = std::move(list);
        // A fatal failure here ends only this helper, so the calling test carries on after a
        // failed write.
        ASSERT_TRUE(WriteMonthFile(folder.Path(), s, Ym(2005, month), HolidayCalendar{}));
    }

    test::ScopedDataFolder folder;
    test::ServiceDoubles doubles{folder.Path()};
    FixedClock& clock = doubles.clock;
    OrderedMessageBox messages;
    InMemoryAppBarShell& shell = doubles.shell;
    FixedSystemMetrics& metrics = doubles.metrics;
    RecordingSoundPlayer& sound = doubles.sound;
    RecordingNotifier& notifier = doubles.notifier;
    // Built last from the doubles with this fixture's OrderedMessageBox, so the frame's boxes
    // reach messages and not the doubles' own box.
    Services services = doubles.With(messages);
};

TEST_F(FrameTest, StartsDockedOnTopWithoutSettingsAndSavesAtTheEnd) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    const auto bar = static_cast<AppBarHandle>(frame.winId());
    // As thick as the strip's texts need, at least the classic 32.
    const int t = frame.height();
    EXPECT_GE(t, 32);
    // Top edge: the bar spans the default 1024-pixel screen width from the origin, and the same
    // rectangle is reserved with the shell.
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 1024, t));
    ASSERT_NE(shell.Reserved(bar), nullptr);
    EXPECT_EQ(*shell.Reserved(bar), (DockRect{0, 0, 1024, t}));
    EXPECT_EQ(shell.stacking.at(bar), StackingBand::TopMost);
    EXPECT_TRUE(frame.Strip().IsHorizontal());
    // The strip is inset by 4 on every side: 1024 - 8 = 1016 wide and t - 8 high.
    EXPECT_EQ(frame.Strip().geometry(), QRect(4, 4, 1016, t - 8));
    // One more pixel of border on each side: 1016 - 2 = 1014 and t - 10.
    EXPECT_EQ(frame.Strip().contentsRect(), QRect(1, 1, 1014, t - 10));  // inside the strip's own border
    const CColorButton* day = frame.Strip().Button(kIdFirstDay);
    // A day cell fits one line of its font plus the button's edge above and below.
    EXPECT_GE(day->height(), QFontMetrics(day->font()).height() + 2 * day->EdgeWidth());

    CColorButton* hide = frame.Strip().Button(kIdHide);
    EXPECT_FALSE(hide->m_bLatched);
    EXPECT_EQ(frame.Strip().TipText(hide), QStringLiteral("常に隠す"));
    // Auto-hide takes the bar off the shell's reserved edges and starts watching the pointer
    // instead. The setting is written to the INI at once, not only at exit.
    frame.OnCommand(kIdHide);  // "隠す"
    EXPECT_FALSE(shell.IsRegistered(bar));
    EXPECT_TRUE(frame.PointerWatchActive());
    // The button shows that auto-hide is on, and its tip what a click does.
    EXPECT_TRUE(hide->m_bLatched);
    EXPECT_EQ(frame.Strip().TipText(hide), QStringLiteral("常に表示する"));
    EXPECT_NE(ReadIni().find("hide=1"), std::string::npos);

    frame.OnCommand(kIdExit);
    // position=1 is the top edge, which this run used without settings. The last shell call is the
    // unregistration made at exit.
    EXPECT_NE(ReadIni().find("position=1"), std::string::npos);
    EXPECT_NE(ReadIni().find("hide=1"), std::string::npos);
    EXPECT_EQ(shell.calls.back().message, "Unregister");
}

// A settings file we may not write (read-only, so root is refused too):
// "隠す" and the end of the run say so instead of losing the setting silently.
TEST_F(FrameTest, SettingsThatCannotBeSavedAreReported) {
    // Position 3 and hide=0 differ from what the frame would write after hiding, so any write
    // would show in the file.
    WriteIni("[WINDOW]\r\nposition=3\r\nhide=0\r\n");
    // Read-only for everyone, so a root run also fails to write.
    ASSERT_EQ(chmod(Ini().c_str(), 0444), 0);
    {
        CpebbleCALWnd frame(services, Ini());
        ASSERT_TRUE(frame.Create());
        frame.OnCommand(kIdHide);
        // Exactly one box for the failed save. It names the failure and the INI's full path.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("失敗"), std::string::npos);
        EXPECT_NE(messages.shown[0].text.find(Ini()), std::string::npos);
        frame.OnCommand(kIdExit);
        // The save at exit fails as well and brings a second box.
        EXPECT_EQ(messages.shown.size(), 2u);
    }
    // The file is compared byte for byte after the frame is destroyed at the end of the block.
    EXPECT_EQ(ReadIni(), "[WINDOW]\r\nposition=3\r\nhide=0\r\n");
}

TEST_F(FrameTest, EdgeOutsideTheFourCodesDocksAtTheTop) {
    // Only codes 0 to 3 are edges; 9 falls back to the top, as the expected geometry shows.
    WriteIni("[WINDOW]\r\nposition=9\r\nhide=0\r\n");
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 1024, frame.height()));
}

TEST_F(FrameTest, DocksOnTheSavedMonitorAndMovesWhenTheSheetChoosesAnother) {
    // Monitor rectangles are left, top, right, bottom: HDMI-1 runs from 1024 to 2304, which gives
    // the 1280-wide bar expected below.
    metrics.monitors = {{"DP-1", {0, 0, 1024, 768}, true}, {"HDMI-1", {1024, 0, 2304, 1024}, false}};
    WriteIni("[WINDOW]\r\nposition=1\r\nhide=0\r\nmonitor=HDMI-1\r\n");
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.geometry(), QRect(1024, 0, 1280, frame.height()));
    BarSettings edited = frame.CurrentSettings();
    EXPECT_EQ(edited.monitor, "HDMI-1");
    edited.monitor.clear();  // the primary
    // An accepted sheet with an empty monitor moves the bar to the primary and drops the monitor
    // key from the INI.
    frame.SettingsSheetClosed(true, edited);
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 1024, frame.height()));
    EXPECT_EQ(ReadIni().find("monitor=HDMI-1"), std::string::npos);
}

// The strip starts under the rules the settings chose (11 August 2016 is a
// holiday only under today's law), and the sheet's choice swaps them.
TEST_F(FrameTest, TheSettingsChooseTheHolidayRulesFromTheStartAndTheSheetSwapsThem) {
    clock.Set(LocalTime{Ymd(2016, 8, 1), 9, 0, 0});
    WriteIni("[CALENDAR]\r\nholidays=0\r\n");
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    // dayState is zero-based, so index 10 is the 11th.
    const auto aug11 = [&frame] { return frame.Strip().Model().Shown().dayState[10]; };
    EXPECT_EQ(aug11(), DayState::kWeekday);
    // The button's text kind follows the model's day state, before and after the swap.
    EXPECT_EQ(frame.Strip().Button(kIdFirstDay + 10)->m_nTextKind, DayState::kWeekday);
    EXPECT_EQ(frame.CurrentSettings().holidays, 0);

    BarSettings edited = frame.CurrentSettings();
    edited.holidays = 1;
    // holidays=1 is the current law. Closing the sheet recomputes the shown month and writes the
    // choice.
    frame.SettingsSheetClosed(true, edited);
    EXPECT_EQ(aug11(), DayState::kHoliday);
    EXPECT_EQ(frame.Strip().Button(kIdFirstDay + 10)->m_nTextKind, DayState::kHoliday);
    EXPECT_NE(ReadIni().find("holidays=1"), std::string::npos);
}

// 六曜 in the cells from the INI at start, off again from the sheet.
TEST_F(FrameTest, TheSettingsPutRokuyoInTheCells) {
    clock.Set(LocalTime{Ymd(2005, 3, 1), 9, 0, 0});
    WriteIni("[CALENDAR]\r\nrokuyo=1\r\n");
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    // With the clock on 1 March 2005, kIdFirstDay is the 1st and kIdFirstDay + 9 the 10th.
    EXPECT_EQ(frame.Strip().Button(kIdFirstDay)->subCaption, QStringLiteral("先負"));      // 旧1月21日
    EXPECT_EQ(frame.Strip().Button(kIdFirstDay + 9)->subCaption, QStringLiteral("友引"));  // 旧2月1日
    // The 31st of March gets a caption of two characters.
    EXPECT_TRUE(frame.Strip().Button(kIdFirstDay + 30)->subCaption.size() == 2);
    frame.Strip().MonthCommand(MonthStep::kNext);
    // In April index 30 has no day, so its caption is empty.
    EXPECT_EQ(frame.Strip().Button(kIdFirstDay + 30)->subCaption, QString());  // April has 30 days
    BarSettings edited = frame.CurrentSettings();
    EXPECT_TRUE(edited.rokuyo);
    edited.rokuyo = false;
    frame.SettingsSheetClosed(true, edited);
    EXPECT_EQ(frame.Strip().Button(kIdFirstDay)->subCaption, QString());
    EXPECT_NE(ReadIni().find("rokuyo=0"), std::string::npos);
}

TEST_F(FrameTest, RefusedRegistrationFailsTheCreation) {
    CpebbleCALWnd frame(services, Ini());
    // The test registers the frame's own window handle first, so the frame's registration in
    // Create is refused.
    ASSERT_TRUE(shell.Register(static_cast<AppBarHandle>(frame.winId()), nullptr));
    EXPECT_FALSE(frame.Create());
}

TEST_F(FrameTest, AlarmStartsTheSoundThenShowsTheBoxOnce) {
    // The INI and month file hold Shift_JIS, and the player receives the name back as UTF-8.
    WriteIni("[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=1\r\nfileName=" + Utf8ToSjis("鐘.wav") + "\r\n");
    // The last field is the warning offset: 15 minutes before 09:30 is 09:15.
    WriteToday({TimeSchedule{"09:30", "10:00", Utf8ToSjis("仕事"), Utf8ToSjis("会議"), true, 15min}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    ASSERT_EQ(frame.Alarms().Table().size(), 1u);

    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 14, 50});
    frame.Alarms().Tick();
    // At 09:14:50 the alarm is not yet due.
    EXPECT_TRUE(messages.shown.empty());
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 15, 5});
    frame.Alarms().Tick();
    // The tick at 09:15:20 falls in the same minute, and the test expects no second box.
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 15, 20});
    frame.Alarms().Tick();
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string text =
        "【アラーム通知】\n\n09時30分開始予定のスケジュール\n会議[仕事]まで，後15分です\n\n現在時刻：09時15分";
    EXPECT_EQ(messages.shown[0], (MessageRequest{text, MessageIcon::Information, MessageButtons::Ok, true}));
    EXPECT_EQ(sound.played, std::vector<std::string>{"鐘.wav"});
    EXPECT_EQ(messages.soundsBefore[0], 1u);
    // The desktop notification carries the program name as its title and the same text as the box.
    EXPECT_EQ(notifier.sent, (decltype(notifier.sent){{"pebbleCAL", text}}));
}

// The player fails on its own thread: the user hears of it once per file and
// fault, from the GUI thread, never through every later alarm.
TEST_F(FrameTest, SoundThatCannotPlayIsToldOnce) {
    WriteIni("[SOUND]\r\nsound=1\r\nfileName=" + Utf8ToSjis("鐘.wav") + "\r\nnotify=0\r\n");
    WriteToday({TimeSchedule{"09:30", "10:00", "a", "first", true, 0min},
                TimeSchedule{"09:31", "10:00", "a", "second", true, 0min},
                TimeSchedule{"09:32", "10:00", "a", "third", true, 0min}});
    // From now on every play attempt fails with this fault.
    sound.fault = SoundFault::kUnreadableFile;
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 30, 5});
    frame.Alarms().Tick();
    // The alarm box comes from the tick. The failure is queued from the player's thread and needs
    // the event loop.
    ASSERT_EQ(messages.shown.size(), 1u);  // the alarm; the failure waits for the event loop
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 2u);
    // The failure is a non-modal warning whose text SoundFailureText builds for the same file and
    // fault.
    EXPECT_EQ(messages.shown[1],
              (MessageRequest{SoundFailureText(SoundFailure{"鐘.wav", SoundFault::kUnreadableFile, "test"}),
                              MessageIcon::Warning, MessageButtons::Ok, false}));
    EXPECT_NE(messages.shown[1].text.find("鐘.wav"), std::string::npos);
    EXPECT_TRUE(messages.modal.empty());

    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 31, 5});
    frame.Alarms().Tick();
    QCoreApplication::processEvents();
    // The second alarm still tries to play, but the same file and fault bring no new box.
    ASSERT_EQ(sound.played.size(), 2u);
    ASSERT_EQ(messages.shown.size(), 3u);  // the second alarm only
    EXPECT_NE(messages.shown[2].text.find("second"), std::string::npos);

    // Another file is news again.
    BarSettings edited = frame.CurrentSettings();
    edited.soundFile = "other.wav";
    // Changing the file resets what has been reported, so the third alarm brings its box and a new
    // failure box.
    frame.SettingsSheetClosed(true, edited);
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 32, 5});
    frame.Alarms().Tick();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 5u);
    EXPECT_NE(messages.shown[4].text.find("other.wav"), std::string::npos);
}

TEST_F(FrameTest, AlarmStaysOffTheDesktopsNotificationsWhenTurnedOff) {
    // notify=0 turns off the desktop copy but not the box.
    WriteIni("[SOUND]\r\nnotify=0\r\n");
    WriteToday({TimeSchedule{"09:30", "10:00", "a", "m", true, 0min}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 30, 0});
    frame.Alarms().Tick();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(notifier.sent.empty());
}

TEST_F(FrameTest, AlarmBoxesDoNotHoldUpTheTicks) {
    WriteToday({TimeSchedule{"09:30", "10:00", "a", "first", true, 0min},
                TimeSchedule{"09:31", "10:00", "a", "second", true, 0min}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 30, 5});
    // Nobody answers the first box, and the second alarm is still shown on the next tick.
    frame.Alarms().Tick();
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 31, 5});
    frame.Alarms().Tick();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find("second"), std::string::npos);
    EXPECT_TRUE(messages.modal.empty());
}

TEST_F(FrameTest, AlarmsMissedInASuspendAreShownLate) {
    WriteToday({TimeSchedule{"08:01", "09:00", "a", "standup", true, 0min}});
    clock.Set(LocalTime{Ymd(2005, 3, 15), 8, 0, 0});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    // The 08:01 alarm is not due at 08:00:30.
    clock.Set(LocalTime{Ymd(2005, 3, 15), 8, 0, 30});
    frame.Alarms().Tick();
    // The next tick comes three minutes later, as after a suspend, and the missed alarm is shown
    // once with how late it is.
    clock.Set(LocalTime{Ymd(2005, 3, 15), 8, 3, 30});  // asleep in between
    frame.Alarms().Tick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "【アラーム通知】\n\n08時01分開始予定のスケジュール\nstandup[a]の開始時刻を2分過ぎています\n"
              "（2分遅れの通知です）\n\n現在時刻：08時03分");
}

TEST_F(FrameTest, KeysRightAfterStartGoToTheStrip) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Today's day has the keyboard: a key opens its editor, never ends the bar.
    EXPECT_EQ(QApplication::focusWidget(), frame.Strip().Button(kIdFirstDay + 14));
    QSignalSpy days(&frame, &CpebbleCALWnd::dayCommandRequested);
    // Space and Return each ask for the day's editor through dayCommandRequested, and neither
    // closes the bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(days.count(), 2);
}

TEST_F(FrameTest, StripIsLaidOutAgainWhenTheScreenChanges) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    frame.show();
    // 1280x800 to 1024x768, as a projector plugged in would.
    metrics.screenWidth = 1280;
    metrics.screenHeight = 800;
    // The shell reports a screen change, and the frame takes the new width from the metrics.
    shell.Notify(ShellChange::kScreen);
    ASSERT_EQ(frame.width(), 1280);
    metrics.screenWidth = 1024;
    metrics.screenHeight = 768;
    shell.Notify(ShellChange::kScreen);
    ASSERT_EQ(frame.width(), 1024);
    const QRect strip = frame.Strip().rect();
    // The cells and buttons at the far end of the strip must still lie inside it after it shrinks.
    for (const int id : std::initializer_list<int>{kIdFirstDay + 30, kIdPrevious, kIdExit})
        EXPECT_TRUE(strip.contains(frame.Strip().Button(id)->geometry())) << id;
}

TEST_F(FrameTest, TableComesFromTodaysMonthWhileAnotherIsShown) {
    WriteToday({TimeSchedule{"11:00", "12:00", "a", "m", true, 0min}});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    frame.Strip().MonthCommand(MonthStep::kNext);
    // The strip now shows April while today is still 15 March.
    ASSERT_EQ(MonthKey(frame.Strip().Model().Shown().month), "200504");
    frame.RebuildAlarmTable();
    // Table keys are yyyymmddhhmm: the 11:00 schedule of 15 March is "200503151100".
    EXPECT_EQ(frame.Alarms().Table().count("200503151100"), 1u);
}

TEST_F(FrameTest, MonthFileWrittenByAnotherProgramShowsAtTheNextTick) {
    clock.Set(LocalTime{Ymd(2005, 3, 21), 9, 0, 0});
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    // No month file yet, so nothing is scheduled.
    EXPECT_TRUE(frame.Alarms().Table().empty());

    // As an import from the terminal writes it: the 21st gets "room 3" at
    // 10:00 with an alarm 15 minutes before.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PEBBLE_FIXTURES "/data/200503.xml"),
                            QString::fromStdString(folder.File("200503.xml"))));
    // The next tick reads the new file and rebuilds both the strip's schedule and the alarm table.
    clock.Set(LocalTime{Ymd(2005, 3, 21), 9, 0, 15});
    frame.Alarms().Tick();
    const DayRecord* day = frame.Strip().Model().Schedule().Find("20050321");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->timeSchedules.size(), 1u);
    // 10:00 minus the 15-minute warning gives the key "200503210945".
    EXPECT_EQ(frame.Alarms().Table().count("200503210945"), 1u);

    clock.Set(LocalTime{Ymd(2005, 3, 21), 9, 45, 5});
    frame.Alarms().Tick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("room 3[meeting]"), std::string::npos) << messages.shown[0].text;
}

TEST_F(FrameTest, AlarmAtMidnightIsShownOnTheNewDay) {
    clock.Set(LocalTime{Ymd(2005, 3, 31), 23, 59, 50});
    MonthSchedule april;
    // The April file is written before the frame starts, while the clock is still in March.
    DayRecord& first = april.GetOrCreate("20050401");
    first.value = 1;
    first.timeSchedules = {TimeSchedule{"00:00", "00:30", "a", "new month", true, 0min}};
    ASSERT_TRUE(WriteMonthFile(folder.Path(), april, Ym(2005, 4), HolidayCalendar{}));
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());

    clock.Set(LocalTime{Ymd(2005, 4, 1), 0, 0, 5});
    frame.Alarms().Tick();  // the first tick of the day rolls over and announces
    clock.Set(LocalTime{Ymd(2005, 4, 1), 0, 0, 20});
    frame.Alarms().Tick();
    ASSERT_EQ(messages.shown.size(), 1u);
    // An alarm without a warning offset says its time has come.
    EXPECT_NE(messages.shown[0].text.find("new month[a]の時間になりました"), std::string::npos);
}

TEST_F(FrameTest, DayRollOverComparesTheWholeDate) {
    CpebbleCALWnd frame(services, Ini());
    ASSERT_TRUE(frame.Create());
    // The strip shows February while today is in March.
    frame.Strip().MonthCommand(MonthStep::kPrevious);  // the strip shows February

    clock.Set(LocalTime{Ymd(2005, 3, 16), 0, 0, 5});
    frame.Alarms().Tick();  // a later day: back to today's month
    EXPECT_EQ(DayKey(frame.Strip().Model().Today().date), "20050316");
    EXPECT_EQ(MonthKey(frame.Strip().Model().Shown().month), "200503");

    // Slept to the 16th of the next month: noticed, with that day's alarms.
    WriteToday({TimeSchedule{"09:00", "10:00", "a", "april", true, 0min}}, 4);
    clock.Set(LocalTime{Ymd(2005, 4, 15), 8, 0, 0});
    frame.Alarms().Tick();
    EXPECT_EQ(DayKey(frame.Strip().Model().Today().date), "20050415");
    EXPECT_EQ(MonthKey(frame.Strip().Model().Shown().month), "200504");
    EXPECT_EQ(frame.Alarms().Table().count("200504150900"), 1u);

    // A month end while another month is shown: today's month, not one on.
    frame.Strip().MonthCommand(MonthStep::kNext);
    clock.Set(LocalTime{Ymd(2005, 5, 1), 0, 0, 5});
    frame.Alarms().Tick();
    // On 1 May the strip shows May because that is today's month, not because it stepped one month
    // on from the shown one.
    EXPECT_EQ(MonthKey(frame.Strip().Model().Shown().month), "200505");

    // The clock set back a day: today follows, and the strip shows its month.
    clock.Set(LocalTime{Ymd(2005, 4, 30), 12, 0, 0});
    frame.Alarms().Tick();
    EXPECT_EQ(DayKey(frame.Strip().Model().Today().date), "20050430");
    EXPECT_EQ(MonthKey(frame.Strip().Model().Shown().month), "200504");
}

}  // namespace
}  // namespace pebble
