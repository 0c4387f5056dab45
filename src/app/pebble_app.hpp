#pragma once
// Start-up of the bar: the settings file, one copy per user and display,
// the desktop services and the frame.
#include <memory>
#include <optional>
#include <string>

#include "core/calendar/clock.hpp"
#include "core/data/last_save.hpp"
#include "core/data/paths.hpp"
#include "platform/services.hpp"

namespace pebble {

class CpebbleCALWnd;
class MessageBox;
class SingleInstance;
class AppBarShell;
class SystemMetrics;
class SoundPlayer;
class ShellOpen;
class DesktopNotifier;
class SyncRunner;

class CpebbleCALApp {
public:
    // Chooses the folders of the user's files and names the settings file
    // after the program file.
    CpebbleCALApp();
    ~CpebbleCALApp();

    // False ends the program before the event loop: another copy runs on
    // this display, or the frame could not be set up.
    bool InitInstance();
    // Releases the single-instance lock; the process exit code.
    int ExitInstance();

private:
    void StartSync();

    DataFolders folders_;
    std::string profileName_;
    std::unique_ptr<SingleInstance> m_instance;
    SystemClock clock_;
    std::unique_ptr<MessageBox> messages_;
    std::unique_ptr<MessageBox> messageLog_;
    std::unique_ptr<AppBarShell> shell_;
    std::unique_ptr<SystemMetrics> metrics_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<ShellOpen> opener_;
    std::unique_ptr<DesktopNotifier> notifier_;
    LastSave lastSave_;                 // the editors' saves, which the frame's watch leaves alone
    std::optional<Services> services_;  // once every service exists
    std::unique_ptr<CpebbleCALWnd> m_pMainWnd;
    std::unique_ptr<SyncRunner> sync_;
};

}  // namespace pebble
