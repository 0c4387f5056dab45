#pragma once
// The desktop services one running bar uses, handed from start-up to the
// frame, the strip and the dialogs, with the data folder start-up chose and
// the bar's memory of its last save there.
// Start-up owns every service and outlives whatever holds this bundle;
// tests fill it with doubles (tests/support).
#include <string>

namespace pebble {

class Clock;
class MessageBox;
class AppBarShell;
class SystemMetrics;
class SoundPlayer;
class ShellOpen;
class DesktopNotifier;
class LastSave;

struct Services {
    const Clock& clock;
    MessageBox& messages;
    AppBarShell& shell;
    SystemMetrics& metrics;
    SoundPlayer& sound;
    ShellOpen& opener;
    DesktopNotifier& notifier;
    std::string dataFolder;  // month files, word lists and the colour file
    LastSave& lastSave;      // of a month file, by the editor: not another program's change
};

}  // namespace pebble
