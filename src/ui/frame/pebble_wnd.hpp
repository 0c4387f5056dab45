#pragma once
// The program's main window: a borderless dock along one screen edge that
// holds the calendar strip and the bar settings; its alarms run in
// AlarmTicker.
#include <QBasicTimer>
#include <QWidget>
#include <string>

#include "core/data/settings.hpp"
#include "platform/services.hpp"
#include "ui/bar/calendar_bar.hpp"
#include "ui/frame/alarm_ticker.hpp"
#include "ui/frame/dock_controller.hpp"

namespace pebble {

inline constexpr int kPointerWatchMs = 500;

class CpebbleCALWnd final : public QWidget, private DockWindow {
    Q_OBJECT
public:
    // Loads the colour table and the shown month (under the holiday rules the
    // settings choose) and builds the alarm table; no native window exists yet.
    CpebbleCALWnd(const Services& services, std::string settingsPath);
    ~CpebbleCALWnd() override;

    // Reads the settings, creates the strip, registers with the shell and
    // docks. False when the shell refuses the bar.
    bool Create();

    // Today's pending notifications, after the editor saved (AlarmTicker::Rebuild).
    void RebuildAlarmTable() { alarms_.Rebuild(); }
    // Collapses a slid-out bar once the pointer has left it (the pointer watch).
    void WatchPointer();

    // The values the settings sheet opens with (edge, sound flag and file).
    BarSettings CurrentSettings() const;
    // The settings sheet has closed: on OK take its sound values and move to
    // its edge; in either case write all four settings.
    void SettingsSheetClosed(bool accepted, const BarSettings& edited);
    // Trust the user chose for a sync server (`sync`'s pin or plain http),
    // written at once when it is the address the bar syncs with.
    void SyncTrustChosen(const SyncSettings& sync);

    CCalendarBar& Strip() { return m_wndCalendarBar; }
    AlarmTicker& Alarms() { return alarms_; }
    bool PointerWatchActive() const { return m_watch.isActive(); }

signals:
    // Commands another part of the bar carries out: the day cells (editor)
    // and "設定" (settings sheet, which reports back through
    // SettingsSheetClosed). After an editor's OK, call RebuildAlarmTable.
    void dayCommandRequested(int day);
    void settingsCommandRequested();

public slots:
    void OnCommand(int id);

protected:
    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // DockWindow
    AppBarHandle Handle() const override;
    void MoveTo(const DockRect& rect) override;
    void ShowCollapsedLook(bool collapsed) override;
    void LayoutStrip(bool horizontal, Edge edge) override;
    int Thickness(Edge edge, int length) const override;

    void PointerTouched();
    static HolidayCalendar HolidaysOf(const BarSettings& settings);
    void ApplyHolidays(const HolidayCalendar& holidays);
    // The pointer watch and the "隠す" button follow the auto-hide state.
    void UpdatePointerWatch();
    void WriteWindowPart();
    void ReportSettingsSave(const SaveResult& saved);
    void Destroy();
    int BorderWidth() const;
    void FitStrip();
    qreal PixelRatio() const;

    const Services& services_;
    Profile profile_;
    CCalendarBar m_wndCalendarBar;
    AlarmTicker alarms_;  // the 15-second tick and what it announces
    DockController m_dock;
    QBasicTimer m_watch;  // the pointer watch of a slid-out bar
    bool created_ = false;
    bool collapsedLook_ = false;  // no border, strip hidden
    SyncSettings sync_;           // kept for the settings file; the app's sync runner acts on it
};

}  // namespace pebble
