#pragma once
// The desktop services one running bar uses, handed from start-up to the
// frame, the strip and the dialogs. Tests fill it with doubles.
namespace pebble {

class Clock;
class MessageBox;
class AppBarShell;
class SystemMetrics;
class SoundPlayer;
class ShellOpen;
class DesktopNotifier;

struct Services {
    const Clock* clock = nullptr;
    MessageBox* messages = nullptr;
    AppBarShell* shell = nullptr;
    SystemMetrics* metrics = nullptr;
    SoundPlayer* sound = nullptr;
    ShellOpen* opener = nullptr;
    DesktopNotifier* notifier = nullptr;
};

}  // namespace pebble
