/*
 * Reads the primary QScreen and every screen through QGuiApplication and converts Qt's logical
 * sizes into device pixels by rounding against the device pixel ratio. The classic metric
 * constants are scaled the same way. Monitors keeps each screen's logical origin but scales its
 * extent, and LogicalRect reverses that mapping for a rectangle given in device pixels.
 */
#include "platform/metrics/system_metrics.hpp"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>

namespace pebble {

namespace {

double Ratio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the classic values come out unscaled.
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

// Example: with ratio 1.5, SmallIconHeight gives lround(16 * 1.5) = 24 and EdgeWidth gives
// lround(3.0) = 3.
int Scaled(int classic) { return static_cast<int>(std::lround(classic * Ratio())); }

}  // namespace

int QtSystemMetrics::ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? Scaled(screen->geometry().width()) : 0;
}

int QtSystemMetrics::ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? Scaled(screen->geometry().height()) : 0;
}

int QtSystemMetrics::SmallIconHeight() { return Scaled(16); }
int QtSystemMetrics::EdgeWidth() { return Scaled(2); }
int QtSystemMetrics::EdgeHeight() { return Scaled(2); }
int QtSystemMetrics::FrameHeight() { return Scaled(4); }

namespace {

DockRect NativeRect(const QScreen* screen) {
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    const auto scaled = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    // Only the width and height are scaled; the origin stays logical. Example: a 1280x720 screen
    // at (1280, 0) with ratio 2 becomes {1280, 0, 3840, 1440}.
    return {g.x(), g.y(), g.x() + scaled(g.width()), g.y() + scaled(g.height())};
}

}  // namespace

std::vector<Monitor> QtSystemMetrics::Monitors() {
    std::vector<Monitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        monitors.push_back(Monitor{screen->name().toStdString(), NativeRect(screen), screen == primary});
    }
    return monitors;
}

QRect LogicalRect(const DockRect& r) {
    QPoint origin(0, 0);
    qreal ratio = Ratio();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const DockRect n = NativeRect(screen);
        // The bounds are half-open, so a corner on a shared edge belongs to the screen to its
        // right or below it. When no screen matches, the origin stays at 0,0 and the primary ratio
        // is used.
        if (r.left >= n.left && r.left < n.right && r.top >= n.top && r.top < n.bottom) {
            origin = QPoint(n.left, n.top);
            ratio = screen->devicePixelRatio();
            break;
        }
    }
    const auto logical = [ratio](int v) { return static_cast<int>(std::lround(v / ratio)); };
    // The inverse of NativeRect: offsets from the monitor's origin are divided by its ratio.
    // Example: {1280, 0, 3840, 1440} on that screen gives QRect(1280, 0, 1280, 720).
    return QRect(origin.x() + logical(r.left - origin.x()), origin.y() + logical(r.top - origin.y()),
                 logical(r.right - r.left), logical(r.bottom - r.top));
}

}  // namespace pebble
