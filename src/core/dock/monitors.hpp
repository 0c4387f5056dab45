#pragma once
// The monitors the bar can dock on, and which one it takes.
#include <string>
#include <vector>

#include "core/dock/dock_rect.hpp"
#include "core/dock/edge.hpp"

namespace pebble {

struct Monitor {
    std::string name;  // as the display names it ("HDMI-1"); what the settings keep
    DockRect rect;     // device pixels in the whole screen
    bool primary = false;
    bool operator==(const Monitor&) const = default;
};

// The monitor named `wanted`; the primary when `wanted` is empty or gone (the
// first monitor when none is marked primary); nullptr when there is none.
const Monitor* ChooseMonitor(const std::vector<Monitor>& monitors, const std::string& wanted);

// True when another monitor lies beyond `edge` of `m`. A strut counts from the
// outer edge of the whole screen, so one there would take that monitor's room
// as well: window managers (mutter among them) then leave it no work area.
bool EdgeBetweenMonitors(const std::vector<Monitor>& monitors, const Monitor& m, Edge edge);

}  // namespace pebble
