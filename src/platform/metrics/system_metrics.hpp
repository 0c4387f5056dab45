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
    virtual int ScreenWidth() = 0;  // primary screen
    virtual int ScreenHeight() = 0;
    virtual int SmallIconHeight() = 0;  // 16 at scale 1
    virtual int EdgeWidth() = 0;        // 2
    virtual int EdgeHeight() = 0;       // 2
    virtual int FrameHeight() = 0;      // 4 (sizing frame)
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

}  // namespace pebble
