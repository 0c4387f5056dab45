#pragma once
// Qt's platform for the bar, chosen before the QApplication exists.
#include <vector>

namespace pebble {

// main()'s arguments, with "-platform xcb" added when an X display is
// reachable and the user has not chosen a platform: a Wayland login with
// Xwayland then docks through X11, where the compositor honours struts.
// An argument, not the environment, so that programs the bar opens keep
// their own choice. The pointers stay valid for the process.
std::vector<char*> ArgumentsWithPlatform(int argc, char* argv[]);

}  // namespace pebble
