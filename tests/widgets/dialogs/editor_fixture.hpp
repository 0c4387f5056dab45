#pragma once
// A schedule editor on a temporary data folder, with the service doubles.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/data/month_file.hpp"
#include "core/dialog_logic/color_names.hpp"
#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "ui/dialogs/color_sample.hpp"
#include "ui/dialogs/edit_memo.hpp"
#include "ui/dialogs/edit_memo_template.hpp"

namespace pebble::test {

// The user picks an entry of a list.
inline void Choose(QComboBox* combo, const QString& text) {
    // findText returns -1 when no entry matches, so the assertion fails the test and leaves this
    // helper early, reporting the missing text.
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not raise activated, which Qt emits only for user choices, so it is
    // emitted by hand to reach the dialog's handlers.
    emit combo->activated(index);
}

class EditorTest : public ::testing::Test {
protected:
    // The built-in colours are loaded before any test calls Edit, which passes this table to the
    // editor.
    EditorTest() { colors.SetBuiltIns(); }

    // Runs the editor as the day command does on that date, today being 15
    // March 2005, with `user` acting in it: `editor` is the open dialog
    // meanwhile.
    EditorResult Edit(int year, int month, int day, const std::function<void()>& user) {
        const DateInfo today = HolidayCalendar{}.Describe(Ymd(2005, 3, 15));
        const DateInfo date = HolidayCalendar{}.Describe(Ymd(year, month, day));
        const EditorStart start{colors, today, date, DefaultBackgroundName(date, today), DefaultTextName(date)};
        // The dialog exists only inside this callback, so editor is set for the user actions and
        // cleared before the result is read; helpers using editor work only within `user`.
        return EditSchedule(services, HolidayCalendar{}, start, [&](CEditMemo& e) {
            editor = &e;
            user();
            editor = nullptr;
            return e.result();
        });
    }
    const EditorSession& Session() const { return editor->Session(); }
    ColorSample* Swatch() const { return editor->findChild<ColorSample*>(); }

    template <class T>
    T* Control(int id) const {
        return editor->Controls().Get<T>(id);
    }
    QComboBox* Combo(int id) const { return Control<QComboBox>(id); }
    // QTest sends a real left click, so the button's clicked handling runs as for a user.
    void Click(int id) const { QTest::mouseClick(Control<QPushButton>(id), Qt::LeftButton); }
    Date Shown() const { return Session().ShownDay().date; }

    // Fills the time-schedule inputs.
    void Inputs(const char* startHour, const char* startMinute, const char* memo, const char* attribute = "") const {
        Choose(Combo(editmemo::kStartHour), QString::fromUtf8(startHour));
        // The remaining combos are filled by editing their text rather than choosing an entry, so
        // any text, even one not in the list, can be entered.
        Combo(editmemo::kStartMinute)->setEditText(QString::fromUtf8(startMinute));
        Combo(editmemo::kMemo)->setEditText(QString::fromUtf8(memo));
        Combo(editmemo::kAttribute)->setEditText(QString::fromUtf8(attribute));
    }
    QTreeWidget* List() const { return Control<QTreeWidget>(editmemo::kTimeList); }
    void Pick(int row) const {
        QTreeWidgetItem* item = List()->topLevelItem(row);
        List()->setCurrentItem(item);
        // setCurrentItem alone does not emit itemClicked, so the click on column 0 is emitted to
        // run the dialog's selection handler.
        emit List()->itemClicked(item, 0);
    }
    // A day's record as the month file now holds it; none without one.
    std::optional<DayRecord> Stored(const std::string& dayKey) const {
        MonthSchedule read;
        // The month file is looked up by the first six characters of the day key, read fresh from
        // the temporary folder.
        ReadMonthFile(folder.Path(), dayKey.substr(0, 6), read, HolidayCalendar{});
        const DayRecord* rec = read.Find(dayKey);
        // The record is copied out because `read` is destroyed on return.
        return rec ? std::optional<DayRecord>(*rec) : std::nullopt;
    }
    std::vector<TimeSchedule> DaySchedules() const { return Session().DaySchedules(); }

    ScopedDataFolder folder;
    // Declared after folder so the folder exists when the doubles take its path; the references
    // below bind into the doubles.
    ServiceDoubles doubles{folder.Path()};
    RecordingMessageBox& messages = doubles.messages;
    RecordingShellOpen& opener = doubles.opener;
    Services& services = doubles.services;
    ColorTable colors;
    CEditMemo* editor = nullptr;
};

}  // namespace pebble::test
