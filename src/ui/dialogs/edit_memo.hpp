#pragma once
// "スケジュール設定": edits one date's colour names, free memo and time
// schedules, moving freely within the editor's years. The dialog shows an
// EditorSession, which reads and writes the files, and forwards the user's
// events to it.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/dialog_logic/editor_session.hpp"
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

// What the caller takes back from one run of the editor.
struct EditorResult {
    bool accepted = false;  // ended with OK: the date, month and colours below
    // A month file was written ("更新", OK, an updated schedule), whichever
    // button then closed the dialog.
    bool wroteMonth = false;
    // The colour tables as last written after the colour configuration ended
    // with OK; the caller takes them also when the editor is cancelled.
    std::optional<ColorTable> configuredColors;
    ColorTable colors;
    DateInfo date;  // the date shown at the end, perhaps in another month
    MonthSchedule month;
};

class CEditMemo : public QDialog {
    Q_OBJECT
public:
    // Opens on `start`; days are marked and saved under `holidays`.
    CEditMemo(const Services& services, const HolidayCalendar& holidays, const EditorStart& start,
              QWidget* parent = nullptr);
    ~CEditMemo() override;

    // Runs the colour configuration; tests drive the dialog instead.
    std::function<int(CColorConfigDlg&)> runColorConfig;

    const DialogControls& Controls() const { return controls_; }
    // What the dialog shows.
    const EditorSession& Session() const { return session_; }
    EditorResult Result() const;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    EditorFields Fields() const;
    void Apply(const EditorStep& step);
    void ShowDate();
    void ShowColors();
    void ShowList();
    void ShowDefaultFor(const QWidget* focus);
    void OnAddColor();
    void OnBrowser();
    void Warn(const std::string& text);

    Services services_;
    DialogControls controls_;
    EditorSession session_;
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
    ColorSample* swatch_ = nullptr;
    std::array<QWidget*, 8> scheduleFields_{};  // where Return adds the schedule
    QString title_;                             // the dialog's own title
    QMetaObject::Connection focusWatch_;
};

// Runs the dialog modally; tests drive it instead.
using EditorRunner = std::function<int(CEditMemo&)>;

// The one way to run the editor: opens it on `start`, runs it and hands back
// what the caller takes.
EditorResult EditSchedule(const Services& services, const HolidayCalendar& holidays, const EditorStart& start,
                          const EditorRunner& run = {});

}  // namespace pebble
