#include "platform/appbar/plain_window_appbar_shell.hpp"

namespace pebble {

bool PlainWindowAppBarShell::New(AppBarHandle bar, AppBarClient*) { return bars_.insert(bar).second; }

bool PlainWindowAppBarShell::Remove(AppBarHandle bar) { return bars_.erase(bar) != 0; }

}  // namespace pebble
