#include "platform/appbar/desktop_appbar_shell.hpp"

#include "platform/appbar/in_memory_appbar_shell.hpp"

namespace pebble {

DesktopAppBarShell CreateDesktopAppBarShell() {
    return {std::make_unique<InMemoryAppBarShell>(), false, "docking is not built yet"};
}

}  // namespace pebble
