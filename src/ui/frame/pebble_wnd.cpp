#include "ui/frame/pebble_wnd.hpp"

#include <qdrawutil.h>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "core/calendar/holidays.hpp"
#include "core/data/color_file.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"

namespace pebble {

CpebbleCALWnd::CpebbleCALWnd(const Services& services, std::string settingsPath)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      services_(services),
      profile_(std::move(settingsPath)),
      m_wndCalendarBar(services, HolidaysOf(ReadSettings(profile_)), this),
      alarms_(services, m_wndCalendarBar),
      m_dock(*this, services.shell, services.metrics, services.messages) {
    setWindowTitle(QString::fromUtf8(kAppTitle));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    ColorTable colors;
    ReadColorFile(colors, ColorFilePath(services.dataFolder));
    m_wndCalendarBar.Load(std::move(colors), {});
    m_wndCalendarBar.ReadShownMonth();
    alarms_.StripLoaded();
}

CpebbleCALWnd::~CpebbleCALWnd() { Destroy(); }

bool CpebbleCALWnd::Create() {
    const BarSettings s = ReadSettings(profile_);
    alarms_.m_bSoundOn = s.soundOn;
    alarms_.m_strSoundFile = s.soundFile;
    alarms_.m_bNotifyOn = s.notifyOn;
    sync_ = s.sync;

    winId();  // the native window, before the shell sees it
    services_.shell.PrepareWindow(Handle());
    m_wndCalendarBar.Create();
    m_wndCalendarBar.SetRokuyo(s.rokuyo);
    connect(&m_wndCalendarBar, &CCalendarBar::command, this, &CpebbleCALWnd::OnCommand);
    setFocusProxy(&m_wndCalendarBar);
    m_dock.m_strMonitor = s.monitor;
    if (!m_dock.Start(s.edge, s.autoHide)) return false;
    created_ = true;
    activateWindow();
    alarms_.Start();
    UpdatePointerWatch();
    return true;
}

void CpebbleCALWnd::Destroy() {
    if (!created_) return;
    created_ = false;
    WriteWindowPart();
    alarms_.Stop();
    m_watch.stop();
    m_dock.Stop();
}

BarSettings CpebbleCALWnd::CurrentSettings() const {
    return BarSettings{m_dock.m_nEdge,
                       m_dock.m_bAutoHide,
                       alarms_.m_bSoundOn,
                       alarms_.m_strSoundFile,
                       static_cast<int>(m_wndCalendarBar.Model().Holidays().Law()),
                       alarms_.m_bNotifyOn,
                       m_dock.m_strMonitor,
                       m_wndCalendarBar.ShowsRokuyo(),
                       sync_};
}

HolidayCalendar CpebbleCALWnd::HolidaysOf(const BarSettings& settings) {
    return HolidayCalendar{HolidayLawOfSetting(settings.holidays)};
}

// Today's flag and, once the strip exists, its month follow the rule set.
void CpebbleCALWnd::ApplyHolidays(const HolidayCalendar& holidays) {
    m_wndCalendarBar.SetHolidays(holidays);
    if (created_) m_wndCalendarBar.MonthCommand(MonthStep::kShown);
}

void CpebbleCALWnd::WriteWindowPart() { ReportSettingsSave(WriteWindowSettings(profile_, CurrentSettings())); }

// A setting that could not be stored would be gone at the next start.
void CpebbleCALWnd::ReportSettingsSave(const SaveResult& saved) {
    if (saved) return;
    services_.messages.Show("設定ファイルへの書き込みに失敗しました．\n" + profile_.Path() + "\n" + saved.error,
                            MessageIcon::Warning);
}

void CpebbleCALWnd::SyncTrustChosen(const SyncSettings& sync) {
    if (sync.url != sync_.url) return;
    sync_.pin = sync.pin;
    sync_.allowHttp = sync.allowHttp;
    ReportSettingsSave(WriteAllSettings(profile_, CurrentSettings()));
}

void CpebbleCALWnd::SettingsSheetClosed(bool accepted, const BarSettings& edited) {
    if (accepted) {
        alarms_.m_bSoundOn = edited.soundOn;
        alarms_.m_strSoundFile = edited.soundFile;
        alarms_.m_bNotifyOn = edited.notifyOn;
        sync_ = edited.sync;
        // Another monitor docks the bar again as another edge does.
        const bool otherMonitor = edited.monitor != m_dock.m_strMonitor;
        m_dock.m_strMonitor = edited.monitor;
        if (otherMonitor || edited.edge != m_dock.m_nEdge) m_dock.SetEdge(edited.edge);
        if (HolidaysOf(edited) != m_wndCalendarBar.Model().Holidays()) ApplyHolidays(HolidaysOf(edited));
        m_wndCalendarBar.SetRokuyo(edited.rokuyo);
        UpdatePointerWatch();
    }
    ReportSettingsSave(WriteAllSettings(profile_, CurrentSettings()));
}

void CpebbleCALWnd::WatchPointer() {
    const bool onBar = frameGeometry().contains(QCursor::pos());
    // The frame itself does not count: a dock keeps the focus after a click
    // on a cell, and would then never slide in.
    const QWidget* active = QApplication::activeWindow();
    const bool ownInFront = active != nullptr && active != this;
    m_dock.WatchPointer(onBar, ownInFront);
    UpdatePointerWatch();
}

void CpebbleCALWnd::UpdatePointerWatch() {
    m_wndCalendarBar.ShowAutoHide(m_dock.m_bAutoHide);
    // A dock is rarely activated on X11, so losing the focus cannot be relied
    // on: the pointer is watched the whole time the hidden bar is slid out.
    if (m_dock.m_bAutoHide && !m_dock.m_bCollapsed) {
        if (!m_watch.isActive()) m_watch.start(kPointerWatchMs, this);
    } else {
        m_watch.stop();
    }
}

void CpebbleCALWnd::OnCommand(int id) {
    if (id == kIdExit || id == kIdAppExit) {
        close();
    } else if (id == kIdHide) {
        m_dock.SetAutoHide(!m_dock.m_bAutoHide);
        WriteWindowPart();
        UpdatePointerWatch();
    } else if (id == kIdSettings) {
        emit settingsCommandRequested();
    } else if (const std::optional<MonthStep> step = MonthStepOf(id)) {
        m_wndCalendarBar.MonthCommand(*step);
    } else if (id >= kIdFirstDay && id < kIdFirstDay + 31) {
        emit dayCommandRequested(id - kIdFirstDay + 1);
    }
}

void CpebbleCALWnd::PointerTouched() {
    m_dock.PointerTouched();
    UpdatePointerWatch();
}

bool CpebbleCALWnd::event(QEvent* e) {
    // Qt may recreate the native window; the new one must become a dock again.
    if (e->type() == QEvent::WinIdChange && created_) services_.shell.PrepareWindow(Handle());
    return QWidget::event(e);
}

void CpebbleCALWnd::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_watch.timerId()) {
        WatchPointer();
    } else {
        QWidget::timerEvent(e);
    }
}

void CpebbleCALWnd::enterEvent(QEnterEvent* e) {
    PointerTouched();
    QWidget::enterEvent(e);
}

void CpebbleCALWnd::mouseMoveEvent(QMouseEvent* e) {
    PointerTouched();
    QWidget::mouseMoveEvent(e);
}

void CpebbleCALWnd::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !created_) return;
    m_dock.Activated(isActiveWindow());
    UpdatePointerWatch();
}

void CpebbleCALWnd::closeEvent(QCloseEvent* e) {
    Destroy();
    e->accept();
}

void CpebbleCALWnd::FitStrip() {
    const int b = BorderWidth();
    m_wndCalendarBar.setGeometry(rect().adjusted(b, b, -b, -b));
}

void CpebbleCALWnd::resizeEvent(QResizeEvent* e) {
    FitStrip();
    if (created_) services_.shell.BarMoved(Handle());
    QWidget::resizeEvent(e);
}

void CpebbleCALWnd::moveEvent(QMoveEvent* e) {
    if (created_) services_.shell.BarMoved(Handle());
    QWidget::moveEvent(e);
}

int CpebbleCALWnd::BorderWidth() const {
    if (collapsedLook_) return 0;
    // The sizing frame of the original, in logical pixels.
    return qRound(services_.metrics.FrameHeight() / PixelRatio());
}

qreal CpebbleCALWnd::PixelRatio() const { return devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0; }

void CpebbleCALWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    if (!collapsedLook_) qDrawWinPanel(&p, rect(), palette(), false);
}

AppBarHandle CpebbleCALWnd::Handle() const { return static_cast<AppBarHandle>(winId()); }

void CpebbleCALWnd::MoveTo(const DockRect& r) {
    // The shell speaks device pixels, Qt logical ones.
    setGeometry(LogicalRect(r));
    // A hidden window gets its resize event only when shown; the strip's
    // layout needs its final size now.
    FitStrip();
    update();
}

void CpebbleCALWnd::ShowCollapsedLook(bool collapsed) {
    collapsedLook_ = collapsed;
    m_wndCalendarBar.setVisible(!collapsed);
    FitStrip();
    update();
}

void CpebbleCALWnd::LayoutStrip(bool horizontal, Edge edge) { m_wndCalendarBar.LayoutCells(horizontal, edge); }

int CpebbleCALWnd::Thickness(Edge edge, int length) const {
    const qreal ratio = PixelRatio();
    // The sizing frame on both sides, whether or not the bar is slid in now.
    const int frame = 2 * qRound(services_.metrics.FrameHeight() / ratio);
    const int strip =
        m_wndCalendarBar.Thickness(IsHorizontalEdge(edge), edge, static_cast<int>(length / ratio) - frame);
    return static_cast<int>(std::ceil((strip + frame) * ratio));
}

}  // namespace pebble
