#include "platform/metrics/system_metrics.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pebble {

namespace {

double Ratio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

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

}  // namespace pebble
