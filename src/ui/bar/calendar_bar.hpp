#pragma once
// The calendar strip: one month as a row or column of colour-button cells,
// three month labels and the command buttons. It keeps the shown month's
// data; the frame loads it, routes the commands and docks the strip.
#include <QWidget>
#include <array>
#include <map>

#include "core/calendar/date_info.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/color_table.hpp"
#include "core/data/month_cache.hpp"
#include "core/data/month_schedule.hpp"
#include "platform/services.hpp"

class QLabel;

namespace pebble {

class CColorButton;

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

class CCalendarBar : public QWidget {
    Q_OBJECT
public:
    // Reads today; the shown month starts as today's. No controls yet.
    explicit CCalendarBar(const Services& services, QWidget* parent = nullptr);

    // Built-in colours, fonts, labels and cells, the first month set-up.
    void Create();
    // Row (top 1 / bottom 3) or column (left 0 / right 2); the strip's size
    // must already be final.
    void LayoutCells(bool horizontal, int edge);
    // kPreviousMonth, kTodaysMonth or kNextMonth; reloads the month file.
    void MonthCommand(int kind);

    void ShowMonth();
    void RepaintCells();
    void ColorDayCells();
    void UpdateWeekdayCells();
    void BuildToolTips();

    // A cell or button by its control id, a label by its id; null before Create().
    CColorButton* Button(int id) const;
    QLabel* Label(int id) const;
    bool IsHorizontal() const { return m_bHorizontal; }

    DateInfo m_today;
    DateInfo m_edited;     // the date last handed to the schedule editor
    MonthCalendar m_shown; // the shown month: keys, weekday of day 1, lengths, day states
    MonthSchedule m_schedule;
    ColorTable m_colors;

signals:
    void command(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Shows a control's tip wrapped to the tip width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CColorButton* AddButton(int id, const QString& caption, int textKind, const QFont& font);
    void ApplyWeekdayCells(qreal points);
    void SetTip(QWidget* control, const QString& text);

    Services services_;
    std::map<int, QWidget*> controls_;
    QFont m_mainFont;
    QFont m_weekdayFont;
    QStyle* tipStyle_ = nullptr;
    bool m_bHorizontal = false;
    MonthCache months_;  // months flipped through, read again only when their file changed
};

}  // namespace pebble
