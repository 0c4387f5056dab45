#include "core/dock/monitors.hpp"

#include "core/dock/dock_geometry.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

// An L: a 1280x800 primary, a 1024x768 monitor on its right and a 1280x1024
// one below it.
const std::vector<Monitor> kMonitors{
    {"DP-1", {0, 0, 1280, 800}, true},
    {"HDMI-1", {1280, 0, 2304, 768}, false},
    {"DP-2", {0, 800, 1280, 1824}, false},
};

TEST(Monitors, TheChosenOneElseThePrimaryElseTheFirst) {
    EXPECT_EQ(ChooseMonitor(kMonitors, "HDMI-1")->name, "HDMI-1");
    EXPECT_EQ(ChooseMonitor(kMonitors, "")->name, "DP-1");
    EXPECT_EQ(ChooseMonitor(kMonitors, "VGA-1")->name, "DP-1");  // unplugged
    std::vector<Monitor> none = kMonitors;
    for (Monitor& m : none) m.primary = false;
    EXPECT_EQ(ChooseMonitor(none, "")->name, "DP-1");
    EXPECT_EQ(ChooseMonitor({}, "HDMI-1"), nullptr);
}

TEST(Monitors, EdgesWithAnotherMonitorBeyondThem) {
    struct Case {
        std::size_t monitor;
        bool between[4];  // left, top, right, bottom
    } cases[] = {
        {0, {false, false, true, true}},
        {1, {true, false, false, false}},  // below it lies no monitor, only the screen's dead corner
        {2, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        for (int edge = 0; edge < 4; ++edge) {
            EXPECT_EQ(EdgeBetweenMonitors(kMonitors, kMonitors[c.monitor], EdgeFromCode(edge)), c.between[edge])
                << kMonitors[c.monitor].name << ' ' << edge;
        }
    }
    EXPECT_FALSE(EdgeBetweenMonitors({kMonitors[0]}, kMonitors[0], Edge::kRight));
}

}  // namespace
}  // namespace pebble
