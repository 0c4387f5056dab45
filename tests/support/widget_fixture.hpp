/*
 * Supplies a fixed grey button palette, a widget snapshot in one pixel format and a colour search,
 * so pixel checks compare against known colours.
 */
#pragma once
// A fixed look for pixel checks: classic button palette and the bar's font.
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace pebble::test {

inline QPalette ClassicPalette() {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(192, 192, 192));
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pal.setColor(QPalette::Light, QColor(255, 255, 255));
    pal.setColor(QPalette::Midlight, QColor(223, 223, 223));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Shadow, QColor(0, 0, 0));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    return pal;
}

// Converting to RGB32 puts every grab in one opaque format, so its pixels compare equal to plain
// QColor values.
inline QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// QRect's right() and bottom() are the last pixels inside it, hence the inclusive loops; an empty
// area returns false.
inline bool Contains(const QImage& image, const QRect& area, QColor color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color) return true;
    return false;
}

}  // namespace pebble::test
