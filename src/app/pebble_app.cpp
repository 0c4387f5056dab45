/*
 * Starts and ends the bar's application. The constructor finds the data and config folders and the
 * INI name. InitInstance takes the single-instance lock, builds the platform services and the main
 * window, wires the settings and day commands, and starts sync. ExitInstance destroys sync, the
 * window and the lock, in that order.
 */
#include "app/pebble_app.hpp"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdio>

#include "app/message_log.hpp"
#include "app/sync_hookup.hpp"
#include "core/data/paths.hpp"
#include "core/data/settings.hpp"
#include "core/text/path_parts.hpp"
#include "platform/appbar/desktop_appbar_shell.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"
#include "platform/notify/desktop_notifier.hpp"
#include "platform/shell_open.hpp"
#include "platform/single_instance/single_instance.hpp"
#include "platform/sound/alsa_sound_player.hpp"
#include "ui/dialogs/day_command.hpp"
#include "ui/frame/pebble_wnd.hpp"
#include "ui/settings/settings_command.hpp"
#include "ui/sync/sync_runner.hpp"

namespace pebble {

namespace {
// The INI file is named after the program file, in the config folder (the
// program's own folder for a portable program).
std::string ProfileNameIn(const DataFolders& folders) {
    // FileNameOf drops the program's folder, so only its file name is joined to the config folder.
    return SettingsFilePath(folders.config + "/" + FileNameOf(ProgramPath()));
}
}  // namespace

CpebbleCALApp::CpebbleCALApp()
    : folders_(FindDataFolders(ProgramPath(), CurrentXdgHomes())), profileName_(ProfileNameIn(folders_)) {}

CpebbleCALApp::~CpebbleCALApp() = default;

bool CpebbleCALApp::InitInstance() {
    messages_ = std::make_unique<QtMessageBox>();
    // Every later box goes through `messages`, so the log, when set, sees them all, including the
    // one for a second start.
    MessageBox& messages = WithMessageLog(*messages_, messageLog_);

    m_instance = SingleInstance::TryAcquireDesktop(qEnvironmentVariable("DISPLAY").toStdString(),
                                                   SingleInstance::DefaultLockDir());
    // The lock is keyed by $DISPLAY. Returning false makes main exit with status 1.
    if (!m_instance) {
        messages.Show("すでに起動済みです", MessageIcon::Error);
        return false;
    }
    // A failure here is only reported; start-up continues.
    if (!MakeDataFolders(folders_))
        std::fprintf(stderr, "pebblecal: cannot use the data folders %s and %s\n", folders_.data.c_str(),
                     folders_.config.c_str());

    DesktopAppBarShell desktop = CreateDesktopAppBarShell();
    // Without docking, the bar still starts as an ordinary window after the warning.
    if (!desktop.docks) {
        std::fprintf(stderr, "pebblecal: %s\n", desktop.note.c_str());
        messages.Show("ドッキングには X11 または Xwayland が必要です。バーは通常のウィンドウとして動きます。",
                      MessageIcon::Warning);
    }
    shell_ = std::move(desktop.shell);
    metrics_ = std::make_unique<QtSystemMetrics>();
    sound_ = std::make_unique<AlsaSoundPlayer>();
    opener_ = std::make_unique<DesktopShellOpen>();
    notifier_ = std::make_unique<DBusDesktopNotifier>();
    // Services is built only after every platform object it names exists.
    services_.emplace(
        Services{clock_, messages, *shell_, *metrics_, *sound_, *opener_, *notifier_, folders_.data, lastSave_});

    m_pMainWnd = std::make_unique<CpebbleCALWnd>(*services_, profileName_);
    if (!m_pMainWnd->Create()) {
        std::fprintf(stderr, "pebblecal: the desktop shell refused the bar\n");
        // The window is dropped here, so ExitInstance has no window left to destroy.
        m_pMainWnd.reset();
        return false;
    }
    // "設定": the sheet works on the bar's values; the frame takes them back.
    QObject::connect(m_pMainWnd.get(), &CpebbleCALWnd::settingsCommandRequested, m_pMainWnd.get(), [this] {
        const BarSettings current = m_pMainWnd->CurrentSettings();
        const std::optional<BarSettings> edited = EditSettings(current, *services_, sync_.get());
        m_pMainWnd->SettingsSheetClosed(edited.has_value(), edited.value_or(current));
        // Sync is reconfigured from the frame's current settings whether the sheet was accepted or
        // cancelled.
        sync_->Configure(m_pMainWnd->CurrentSettings().sync);
        m_pMainWnd->Strip().ReclaimKeyboard();
    });
    // A day cell: the schedule editor; whatever it saved may change today's
    // alarms. After either dialog the keyboard comes back to the bar.
    QObject::connect(m_pMainWnd.get(), &CpebbleCALWnd::dayCommandRequested, m_pMainWnd.get(), [this](int day) {
        if (RunDayCommand(m_pMainWnd->Strip(), day, *services_)) {
            m_pMainWnd->RebuildAlarmTable();
            sync_->Saved();
        }
        m_pMainWnd->Strip().ReclaimKeyboard();
    });
    StartSync();
    m_pMainWnd->show();
    return true;
}

// pebblecal-cli beside the program runs every sync; the bar loads no
// network library.
void CpebbleCALApp::StartSync() {
    sync_ = std::make_unique<SyncRunner>(
        services_->messages, QCoreApplication::applicationDirPath() + QStringLiteral("/pebblecal-cli"), folders_.data);
    ConnectSync(*sync_, *m_pMainWnd);
    sync_->Configure(m_pMainWnd->CurrentSettings().sync);
}

int CpebbleCALApp::ExitInstance() {
    // Sync goes first, while the window it is connected to still exists. The lock is released
    // last, so a second bar cannot start while this window is still alive.
    sync_.reset();
    m_pMainWnd.reset();
    m_instance.reset();
    return 0;
}

}  // namespace pebble
