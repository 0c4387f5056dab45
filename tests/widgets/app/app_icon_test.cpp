/*
 * Checks that with no icon theme to search, the program's icon still comes from the program
 * itself: the window icon draws at 16, 32 and 64 pixels and the about page shows it in a label.
 */
#include "app/app_icon.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLabel>

#include "platform/doubles/recording_message_box.hpp"
#include "platform/doubles/recording_shell_open.hpp"
#include "ui/settings/about_page.hpp"

namespace pebble {
namespace {

// Run from the build folder: no icon theme holds the program's icon.
TEST(AppIcon, AboutPageShowsTheBuiltInIconWithoutAnIconTheme) {
    QIcon::setThemeSearchPaths({});
    // Emptying both search paths leaves no theme that could supply the icon.
    QIcon::setFallbackSearchPaths({});
    SetApplicationIcon();
    for (const int size : {16, 32, 64}) {
        const QImage image = QApplication::windowIcon().pixmap(size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) drawn += image.pixelColor(x, y).alpha() != 0 ? 1 : 0;
        // More than a quarter of the pixels must be drawn, e.g. over 64 of 256 at 16 pixels, so a
        // blank pixmap fails.
        EXPECT_GT(drawn, size * size / 4) << size;
    }

    RecordingShellOpen opener;
    RecordingMessageBox messages;
    CAboutApplication about("/nonexistent/pebble-data", opener, messages);
    about.Create();
    bool shown = false;
    // Any label holding a pixmap counts as the icon shown.
    for (const QLabel* label : about.findChildren<QLabel*>()) shown = shown || !label->pixmap().isNull();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pebble
