/*
 * Records which handles are registered, only so that Register refuses a duplicate and Unregister
 * reports an unknown handle.
 */
#include "platform/appbar/plain_window_appbar_shell.hpp"

namespace pebble {

bool PlainWindowAppBarShell::Register(AppBarHandle bar, AppBarListener*) { return bars_.insert(bar).second; }

bool PlainWindowAppBarShell::Unregister(AppBarHandle bar) { return bars_.erase(bar) != 0; }

}  // namespace pebble
