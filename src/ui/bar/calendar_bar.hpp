#pragma once
// The calendar strip: one month as a row or column of colour-button cells,
// three month labels and the command buttons. It draws its StripModel; the
// frame and the day command change that through the operations below.
#include <QAccessible>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/bar_logic/strip_focus.hpp"
#include "core/bar_logic/strip_layout.hpp"
#include "core/bar_logic/strip_model.hpp"
#include "core/data/month_cache.hpp"
#include "core/dock/edge.hpp"
#include "platform/services.hpp"

class QLabel;

namespace pebble {

class CColorButton;

// What the strip's texts need at a font size (the weekday names at the
// weekday cells' size beside it).
StripTexts MeasureStripTexts(qreal points);

// Control ids: commands reach the frame as command(id).
enum StripControlId : int {
    kIdExit = 100,
    kIdHide = 101,
    kIdFirstDay = 102,  // day d is 101 + d
    kIdPrevious = 133,
    kIdThisMonth = 134,
    kIdNext = 135,
    kIdYearLabel = 150,
    kIdSlashLabel = 151,
    kIdMonthLabel = 152,
    kIdSettings = 153,
    kIdFirstWeekday = 302,  // weekday cell of day d is 301 + d; no command
    kIdAppExit = 57665,     // "Yes" to the right-click question
};

// The month step of the arrow buttons; none for any other control.
constexpr std::optional<MonthStep> MonthStepOf(int id) {
    switch (id) {
    case kIdPrevious: return MonthStep::kPrevious;
    case kIdThisMonth: return MonthStep::kTodays;
    case kIdNext: return MonthStep::kNext;
    default: return std::nullopt;
    }
}

class CCalendarBar : public QWidget, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // Reads today; the shown month starts as today's, both under `holidays`.
    // No controls yet.
    CCalendarBar(const Services& services, const HolidayCalendar& holidays, QWidget* parent = nullptr);
    ~CCalendarBar() override;

    // Built-in colours, fonts, labels and cells, the first month set-up.
    void Create();
    // Row (top 1 / bottom 3) or column (left 0 / right 2) inside the strip's
    // border, in the largest font size, from the bar's own down, at which no
    // text is cut. Every later change of the strip's size lays it out again.
    void LayoutCells(bool horizontal, Edge edge);
    // The strip's thickness across its edge (border included) when it is
    // `length` pixels long: what its texts need at the size that fits.
    int Thickness(bool horizontal, Edge edge, int length) const;
    // MonthStep::kPrevious, MonthStep::kTodays or MonthStep::kNext; reloads the month file.
    // False when a limit kept the month.
    bool MonthCommand(MonthStep step);
    // A new today (a new date, or its holiday flag under other rules).
    void SetToday(const DateInfo& today) { m_model.SetToday(today); }
    // Other holiday rules: today's flag at once, the shown month at its next set-up.
    void SetHolidays(const HolidayCalendar& holidays) { m_model.SetHolidays(holidays); }
    // 六曜 in small type in the day cells that have room for it.
    void SetRokuyo(bool on);
    bool ShowsRokuyo() const { return showRokuyo_; }
    // Before Create(): the colour file's table and the shown month's records.
    void Load(ColorTable colors, MonthSchedule schedule);
    // Colours written to the colour file: they replace the strip's and the
    // cells are recoloured.
    void TakeColors(const ColorTable& colors);
    // The editor closed with OK: its colours, and its month and schedule shown.
    void TakeEditorResult(const ColorTable& colors, const DateInfo& date, MonthSchedule schedule);
    // The date handed to the editor for a day of the shown month.
    const DateInfo& EditDay(int day) { return m_model.EditDay(day); }

    const StripModel& Model() const { return m_model; }

    void ShowMonth();
    void RepaintCells();
    void ColorDayCells();
    void UpdateWeekdayCells();
    void MarkDayCells();
    // "隠す" shows whether auto-hide is on.
    void ShowAutoHide(bool on);
    // The tip a control shows; a day cell's is built from the shown month now,
    // and ends with the note, if any.
    QString TipText(const QWidget* control) const;
    // A line every day cell's tip ends with (a sync that failed), or none.
    void SetDayTipNote(const QString& note) { dayTipNote_ = note; }
    // What a screen reader says for the month label and each day cell; only
    // once assistive technology is active or has walked the strip (a
    // month change costs a quarter more with it).
    void SpeakCells();
    // Assistive technology walked the strip: it is spoken from now on.
    void StartSpeaking();

    // The day the keyboard is on: today at first, kept within the shown month.
    int FocusDay() const { return focusDay_; }
    // Moves the keyboard's day, and the focus with it when a day has it.
    void SetFocusDay(int day);
    // After a dialog or message box: the bar's window takes the keyboard
    // back, on the keyboard's day.
    void ReclaimKeyboard();
    // What assistive technology lists, in this order: the month label, the
    // days of the shown month, then the month, settings, hide and exit buttons.
    std::vector<QWidget*> SpokenControls() const;

    // A cell or button by its control id, a label by its id; null before Create().
    CColorButton* Button(int id) const;
    QLabel* Label(int id) const;
    bool IsHorizontal() const { return m_bHorizontal; }

    // Reads the shown month's file into the model. A file that is there but
    // cannot be read, or that holds stray bytes, is told once per file.
    void ReadShownMonth();

signals:
    void command(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go round the keyboard's day and the buttons.
    bool focusNextPrevChild(bool next) override;
    // Shows a control's tip wrapped to the tip width; takes the strip's keys
    // before a cell or button does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CColorButton* AddButton(int id, const QString& caption, const QFont& font);
    void ApplyWeekdayCells(qreal points);
    void SetTip(QWidget* control, const QString& text);
    void SetButtonTips();
    StripLayout LayoutAt(const StripTexts& texts, bool horizontal, Edge edge, QSize client) const;
    struct StripFit {
        qreal points;
        StripTexts texts;
        bool fits = true;
    };
    StripFit Fit(bool horizontal, Edge edge, int length, std::optional<int> across) const;
    void ApplyFonts(const StripFit& fit);
    bool HandleKey(const QKeyEvent& key);
    void MoveFocus(FocusMove move);
    void AskToQuit();
    int DayOfCell(const QObject* control) const;
    void Redraw();
    void accessibilityActiveChanged(bool active) override;

    Services services_;
    StripModel m_model;
    std::set<std::string> told_;  // month files whose trouble the user has heard of
    std::map<int, QWidget*> controls_;
    QFont m_mainFont;
    QFont m_weekdayFont;
    qreal points_ = 9.0;         // of the main font
    qreal weekdayPoints_ = 7.6;  // of the weekday font at the bar's own size
    QStyle* tipStyle_ = nullptr;
    QString dayTipNote_;
    bool m_bHorizontal = false;
    int focusDay_ = 1;
    bool showRokuyo_ = false;
    bool speaking_ = false;     // asked for by assistive technology
    std::optional<Edge> edge_;  // of the last layout
    MonthCache months_;         // months flipped through, read again only when their file changed
};

}  // namespace pebble
