#pragma once
// A schedule editor on a temporary data folder, with the service doubles.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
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
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

class EditorTest : public ::testing::Test {
protected:
    EditorTest() { colors.SetBuiltIns(); }

    // Opens the editor as the day command would, today being 15 March 2005.
    CEditMemo& Open(int year, int month, int day) {
        editor = std::make_unique<CEditMemo>(services, HolidayCalendar{});
        editor->m_buttonColors = colors.buttonColors;
        editor->m_fontColors = colors.fontColors;
        editor->m_todayInfo = HolidayCalendar{}.Describe(Ymd(2005, 3, 15));
        editor->m_dateInfo = HolidayCalendar{}.Describe(Ymd(year, month, day));
        editor->m_bgName = DefaultBackgroundName(editor->m_dateInfo, editor->m_todayInfo);
        editor->m_textName = DefaultTextName(editor->m_dateInfo);
        editor->OnInitDialog();
        return *editor;
    }

    template <class T>
    T* Control(int id) const {
        return editor->Controls().Get<T>(id);
    }
    QComboBox* Combo(int id) const { return Control<QComboBox>(id); }
    void Click(int id) const { QTest::mouseClick(Control<QPushButton>(id), Qt::LeftButton); }
    Date Shown() const { return editor->m_dateInfo.date; }

    // Fills the time-schedule inputs.
    void Inputs(const char* startHour, const char* startMinute, const char* memo, const char* attribute = "") const {
        Choose(Combo(editmemo::kStartHour), QString::fromUtf8(startHour));
        Combo(editmemo::kStartMinute)->setEditText(QString::fromUtf8(startMinute));
        Combo(editmemo::kMemo)->setEditText(QString::fromUtf8(memo));
        Combo(editmemo::kAttribute)->setEditText(QString::fromUtf8(attribute));
    }
    QTreeWidget* List() const { return Control<QTreeWidget>(editmemo::kTimeList); }
    void Pick(int row) const {
        QTreeWidgetItem* item = List()->topLevelItem(row);
        List()->setCurrentItem(item);
        emit List()->itemClicked(item, 0);
    }
    // A day's record as the month file now holds it; none without one.
    std::optional<DayRecord> Stored(const std::string& dayKey) const {
        MonthSchedule read;
        ReadMonthFile(folder.Path(), dayKey.substr(0, 6), read, HolidayCalendar{});
        const DayRecord* rec = read.Find(dayKey);
        return rec ? std::optional<DayRecord>(*rec) : std::nullopt;
    }
    std::vector<TimeSchedule> DaySchedules() const {
        const DayRecord* rec = editor->m_schedule.Find(DayKey(editor->m_dateInfo.date));
        return rec ? rec->timeSchedules : std::vector<TimeSchedule>{};
    }

    ScopedDataFolder folder;
    ServiceDoubles doubles{folder.Path()};
    RecordingMessageBox& messages = doubles.messages;
    RecordingShellOpen& opener = doubles.opener;
    Services& services = doubles.services;
    ColorTable colors;
    std::unique_ptr<CEditMemo> editor;
};

}  // namespace pebble::test
