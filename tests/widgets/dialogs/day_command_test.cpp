/*
 * Runs RunDayCommand against a calendar strip that shows March 2005, with a test clock set to noon
 * on 15 March. Each test acts as the user through a `drive` callback, which receives the editor
 * and returns the editor's result. Run passes on RunDayCommand's bool, which the tests expect
 * false after a plain cancel and true after OK or a save followed by a cancel. The checks cover
 * the colours the editor opens with, the strip moving to the editor's month, saved days reaching
 * the strip's marks and tips, and colour changes made inside an editor reaching the strip's model
 * and the colour file.
 */
#include "ui/dialogs/day_command.hpp"

#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "support/month_builder.hpp"
#include "ui/bar/calendar_bar.hpp"
#include "ui/bar/color_button.hpp"
#include "ui/dialogs/color_config_dlg.hpp"
#include "ui/dialogs/color_config_template.hpp"
#include "ui/dialogs/combo_text.hpp"
#include "widgets/dialogs/editor_fixture.hpp"

namespace pebble::test {
namespace {

using namespace editmemo;

// The strip shows March 2005, today being 15 March 2005.
class DayCommandTest : public EditorTest {
protected:
    DayCommandTest() {
        // The clock is set before the strip is built, so the strip takes 15 March as today.
        doubles.clock.Set(LocalTime{Ymd(2005, 3, 15), 12, 0, 0});
        strip = std::make_unique<CCalendarBar>(services, HolidayCalendar{});
        // The strip's table holds only "kept", so later tests can see whether that entry survives
        // an editor's colour changes.
        ColorTable stripColors;
        stripColors.buttonColors["kept"] = Rgb(5, 5, 5);
        strip->Load(stripColors, {});
        strip->resize(1000, 40);
        strip->Create();
    }
    // Runs the day command with `drive` acting as the user in the editor.
    bool Run(int day, const std::function<int(CEditMemo&)>& drive) {
        // `seen` keeps the editor handed to `drive`, so that In<T> can find its controls by
        // template id.
        return RunDayCommand(*strip, day, services, [&](CEditMemo& e) {
            seen = &e;
            return drive(e);
        });
    }
    template <class T>
    T* In(int id) const {
        return seen->Controls().Get<T>(id);
    }

    std::unique_ptr<CCalendarBar> strip;
    CEditMemo* seen = nullptr;
};

TEST_F(DayCommandTest, HandsTheDayItsDefaults) {
    struct Case {
        int day;
        const char* text;
    };
    // Day 15 is today, 21 a holiday, 19 a Saturday and 20 a Sunday, so each gives a different
    // default text colour.
    const Case cases[] = {{15, "normal"}, {21, "holiday"}, {19, "Saturday"}, {20, "Sunday"}};
    for (const Case& c : cases) {
        Run(c.day, [&](CEditMemo& e) {
            EXPECT_EQ(Number(e.Session().ShownDay().date.day()), c.day);
            // A day without a record then shows "normal" whatever the default was.
            EXPECT_EQ(In<QComboBox>(kBackColor)->currentText(), QStringLiteral("normal")) << c.day;
            EXPECT_EQ(In<QComboBox>(kTextColor)->currentText(), QString::fromUtf8(c.text)) << c.day;
            return static_cast<int>(QDialog::Rejected);
        });
        // Even after a cancel, the strip records as edited the holiday calendar's description of
        // the day that was opened.
        EXPECT_EQ(strip->Model().Edited(), HolidayCalendar{}.Describe(Ymd(2005, 3, c.day)));
    }
}

TEST_F(DayCommandTest, OkMovesTheStripToTheEditorsMonthCancelLeavesIt) {
    const MonthCalendar before = strip->Model().Shown();
    // A cancel with nothing saved returns false and leaves the strip's month and schedule
    // untouched.
    EXPECT_FALSE(Run(10, [](CEditMemo&) { return static_cast<int>(QDialog::Rejected); }));
    EXPECT_EQ(strip->Model().Shown().month, before.month);
    EXPECT_TRUE(strip->Model().Schedule().Empty());

    // Opened on 31 March and moved a month on, the editor lands on 30 April, because April has no
    // 31st.
    EXPECT_TRUE(Run(31, [&](CEditMemo&) {
        QTest::mouseClick(In<QPushButton>(kNextMonthButton), Qt::LeftButton);
        In<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("april"));
        QTest::mouseClick(In<QPushButton>(kOk), Qt::LeftButton);
        return seen->result();
    }));
    // OK moves the strip to April and puts its focus on day 30, where the editor was.
    EXPECT_EQ(MonthKey(strip->Model().Shown().month), "200504");
    EXPECT_EQ(strip->FocusDay(), 30);
    const DayRecord* rec = strip->Model().Schedule().Find("20050430");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->memo, "april");
    // Taking the editor's month keeps the strip's own colour entry "kept".
    EXPECT_EQ(strip->Model().Colors().buttonColors.at("kept"), Rgb(5, 5, 5));
    // Button ids start at the first day, so kIdFirstDay + 29 is day 30.
    EXPECT_TRUE(strip->Button(kIdFirstDay + 29)->m_bMemoMark);
}

// "更新" writes the month; a cancel after it still brings the saved day to
// the strip (mark and tip), and the caller rebuilds the alarms.
TEST_F(DayCommandTest, SavedThenCancelledReachesTheStrip) {
    // The save writes the month, so the cancel after it still returns true.
    EXPECT_TRUE(Run(16, [&](CEditMemo&) {
        In<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("saved"));
        QTest::mouseClick(In<QPushButton>(kSave), Qt::LeftButton);
        QTest::mouseClick(In<QPushButton>(kCancel), Qt::LeftButton);
        return seen->result();
    }));
    const DayRecord* rec = strip->Model().Schedule().Find("20050316");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->memo, "saved");
    EXPECT_TRUE(strip->Button(kIdFirstDay + 15)->m_bMemoMark);
    // The day's tip ends with the memo on a line of its own.
    EXPECT_TRUE(strip->TipText(strip->Button(kIdFirstDay + 15)).endsWith(QStringLiteral("\nsaved")));
    // Nothing saved: nothing to take.
    EXPECT_FALSE(Run(17, [](CEditMemo&) { return static_cast<int>(QDialog::Rejected); }));
}

// Deleting a name days still use asks first; once deleted, the strip shows
// those days with the missing colour at once, as after a restart.
TEST_F(DayCommandTest, DeletingAColourNameInUseAsksAndTheStripDropsIt) {
    MonthSchedule march;
    // A month file with 24 March using "kept" is written and the shown month is read again, so
    // kIdFirstDay + 23 shows the colour of "kept".
    test::AddDay(march, Ymd(2005, 3, 24), "kept");
    ASSERT_TRUE(WriteMonthFile(folder.Path(), march, Ym(2005, 3), HolidayCalendar{}));
    strip->MonthCommand(MonthStep::kShown);
    EXPECT_EQ(strip->Button(kIdFirstDay + 23)->m_crBack, Rgb(5, 5, 5));
    // "No" is answered first, so "kept" is still there to be deleted on the "Yes" round.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        doubles.messages.answers = {answer};
        Run(10, [&](CEditMemo& e) {
            e.runColorConfig = [&](CColorConfigDlg& d) {
                d.OnInitDialog();
                // Selecting through the list search gives the delete a real selection, which typed
                // text would not give.
                SelectByListSearch(*d.Controls().Get<QComboBox>(colorconfig::kBackNames), "kept");
                QTest::mouseClick(d.Controls().Get<QPushButton>(colorconfig::kBackDelete), Qt::LeftButton);
                return static_cast<int>(QDialog::Accepted);
            };
            QTest::mouseClick(In<QPushButton>(kAddColor), Qt::LeftButton);
            // The editor itself is cancelled, yet the answer to the deletion still reaches the
            // strip's colour table.
            return static_cast<int>(QDialog::Rejected);
        });
        ASSERT_FALSE(doubles.messages.shown.empty());
        EXPECT_EQ(doubles.messages.shown.back().text,
                  "「kept」は1日の予定で使われています．\n削除すると，その日は灰色で表示されます．\n削除しますか？");
        EXPECT_EQ(strip->Model().Colors().buttonColors.contains("kept"), answer == MessageAnswer::No);
    }
    // Once "kept" is deleted, day 24 shows kMissingColor.
    EXPECT_EQ(strip->Button(kIdFirstDay + 23)->m_crBack, kMissingColor);
}

// A colour written by the colour configuration stays in the file when the
// editor is cancelled and a later editor adds another colour.
TEST_F(DayCommandTest, ColoursOfACancelledEditorStayInTheColourFile) {
    // Each call accepts the colour dialog with one added back colour, while the editor returns
    // `editorResult`.
    const auto addColor = [this](const char* name, ColorRef value, int editorResult) {
        Run(10, [=, this](CEditMemo& e) {
            e.runColorConfig = [=](CColorConfigDlg& d) {
                d.OnInitDialog();
                d.m_mapBack[name] = value;
                return static_cast<int>(QDialog::Accepted);
            };
            QTest::mouseClick(In<QPushButton>(kAddColor), Qt::LeftButton);
            return editorResult;
        });
    };
    addColor("mint", Rgb(200, 255, 200), QDialog::Rejected);
    // A colour added in a cancelled editor still reaches the strip's table.
    EXPECT_EQ(strip->Model().Colors().buttonColors.at("mint"), Rgb(200, 255, 200));
    addColor("lime", Rgb(0, 255, 0), QDialog::Rejected);
    ColorTable onDisk;
    ASSERT_TRUE(ReadColorFile(onDisk, ColorFilePath(folder.Path())));
    EXPECT_EQ(onDisk.buttonColors.at("mint"), Rgb(200, 255, 200));
    EXPECT_EQ(onDisk.buttonColors.at("lime"), Rgb(0, 255, 0));
    // The second write keeps the first added colour and the strip's own "kept".
    EXPECT_EQ(onDisk.buttonColors.at("kept"), Rgb(5, 5, 5));
}

}  // namespace
}  // namespace pebble::test
