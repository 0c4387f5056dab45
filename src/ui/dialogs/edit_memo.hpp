#pragma once
// "スケジュール設定": edits one date's colour names, free memo and time
// schedules, moving freely within 2004-2037. It loads each month it shows
// from its file and writes the month on "更新", "OK" and an update of a
// picked schedule.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/color_table.hpp"
#include "core/data/month_schedule.hpp"
#include "core/data/word_list.hpp"
#include "core/dialog_logic/discard_question.hpp"
#include "core/dialog_logic/editor_date.hpp"
#include "platform/services.hpp"
#include "ui/dialogs/dialog_template.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace pebble {

class ColorSample;
class CColorConfigDlg;

class CEditMemo : public QDialog {
    Q_OBJECT
public:
    // Days are marked and saved under `holidays`.
    CEditMemo(const Services& services, const HolidayCalendar& holidays, QWidget* parent = nullptr);
    ~CEditMemo() override;

    // Set by the caller before the dialog runs; read back after OK.
    DateInfo m_dateInfo;
    DateInfo m_todayInfo;
    ColorMap m_buttonColors;
    ColorMap m_fontColors;
    std::string m_bgName;
    std::string m_textName;
    MonthSchedule m_schedule;

    std::vector<std::string> m_attributeWords;
    std::vector<std::string> m_memoWords;
    MonthLengths m_monthLength{};
    int m_selIndex = -1;
    ColorSample* m_swatch = nullptr;

    // The colour tables as last written after the colour configuration ended
    // with OK; the caller takes them also when the editor is cancelled.
    std::optional<ColorTable> m_configuredColors;

    // Runs the colour configuration; tests drive the dialog instead.
    std::function<int(CColorConfigDlg&)> runColorConfig;

    void OnInitDialog();
    int DoModal();

    void SelectYear();
    void SelectMonth();
    void SelectDay();

    const DialogControls& Controls() const { return controls_; }
    // A month file was written ("更新", OK, an updated schedule), whichever
    // button then closes the dialog.
    bool WroteMonth() const { return wroteMonth_; }
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ScheduleNotAdded() const;
    bool Ask(Unadded what);
    void OfferTypedSchedule();
    void OfferBeforeMove();
    void OfferBeforeReading();
    void ShowDefaultFor(const QWidget* focus);
    void Navigate(EditorMove move);
    void GoToday();
    void SelectDateInLists(bool withDay);
    void ShowColorName(QComboBox& list, ColorMap& colors, ColorGroup group, const std::string& name);
    void ShowDaySchedules();
    void RefreshSwatch();
    void RefillTimeList();
    void SortDaySchedules();
    DayRecord& Day();

    void OnPick();
    std::optional<TimeSchedule> ReadScheduleInputs();
    void SaveWords(WordList list, std::vector<std::string>& words);
    void OnAdd();
    void OnUpdate();
    void OnDelete();

    bool WriteMonth();
    void OnSave();
    void OnOK();
    void OnColorSelected(ColorGroup group);
    void OnAddColor();
    void OnBrowser();
    void Warn(const std::string& text);

    Services services_;
    HolidayCalendar holidays_;
    DialogControls controls_;
    QComboBox* year_;
    QComboBox* month_;
    QComboBox* day_;
    QLineEdit* weekday_;
    QLabel* almanacLine_;
    QComboBox* backColor_;
    QComboBox* textColor_;
    QPlainTextEdit* freeMemo_;
    QComboBox* startHour_;
    QComboBox* startMinute_;
    QComboBox* endHour_;
    QComboBox* endMinute_;
    QComboBox* attribute_;
    QComboBox* memo_;
    QCheckBox* notify_;
    QComboBox* before_;
    QTreeWidget* timeList_;
    std::array<QWidget*, 8> scheduleFields_{};   // where Return adds the schedule
    bool memoTyped_ = false;                     // the user typed or chose a memo not yet added
    bool listUnsaved_ = false;                   // schedules added or deleted since the month was read or saved
    bool wroteMonth_ = false;                    // the month file was written since the dialog opened
    QString memoShown_;                          // the free memo as read or last saved
    std::vector<std::string> attributesLoaded_;  // the word lists as last read or saved
    std::vector<std::string> memosLoaded_;
    QString title_;  // the dialog's own title
    QMetaObject::Connection focusWatch_;
};

}  // namespace pebble
