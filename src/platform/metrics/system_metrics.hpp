#pragma once
// The classic system metrics the bar's sizes are made of, and the monitors,
// in device pixels.
#include <vector>

#include "core/dock/monitors.hpp"

class QRect;

namespace pebble {

class SystemMetrics {
public:
    virtual ~SystemMetrics() = default;
    virtual int ScreenWidth() = 0;       // primary screen
    virtual int ScreenHeight() = 0;
    virtual int SmallIconHeight() = 0;   // 16 at scale 1
    virtual int EdgeWidth() = 0;         // 2
    virtual int EdgeHeight() = 0;        // 2
    virtual int FrameHeight() = 0;       // 4 (sizing frame)
    virtual std::vector<Monitor> Monitors() = 0;
};

// The primary QScreen; the classic values scaled by its device pixel ratio.
// Needs a QGuiApplication; 0 for the screen size when there is no screen.
class QtSystemMetrics final : public SystemMetrics {
public:
    int ScreenWidth() override;
    int ScreenHeight() override;
    int SmallIconHeight() override;
    int EdgeWidth() override;
    int EdgeHeight() override;
    int FrameHeight() override;
    // The QScreens, each at its place in the whole screen.
    std::vector<Monitor> Monitors() override;
};

// A rectangle of device pixels in Qt's logical ones. Qt keeps each monitor's
// origin and scales only within it, so the monitor holding the rectangle's
// top left corner counts.
QRect LogicalRect(const DockRect& rect);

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
