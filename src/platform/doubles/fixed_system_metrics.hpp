#pragma once
#include <vector>

#include "platform/metrics/system_metrics.hpp"

namespace pebble {

// Test double: fixed values, changeable by the test.
class FixedSystemMetrics final : public SystemMetrics {
public:
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    int SmallIconHeight() override { return smallIconHeight; }
    int EdgeWidth() override { return edgeWidth; }
    int EdgeHeight() override { return edgeHeight; }
    int FrameHeight() override { return frameHeight; }
    // `monitors`, or one primary monitor of the screen size when it is empty.
    std::vector<Monitor> Monitors() override {
        if (!monitors.empty()) return monitors;
        return {Monitor{"", DockRect{0, 0, screenWidth, screenHeight}, true}};
    }

    int screenWidth = 1024;
    int screenHeight = 768;
    int smallIconHeight = 16;
    int edgeWidth = 2;
    int edgeHeight = 2;
    int frameHeight = 4;
    std::vector<Monitor> monitors;
};

}  // namespace pebble
