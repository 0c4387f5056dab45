// The colour picker on a real X display (Xvfb + openbox), as the colour
// configuration opens it: with Qt's texts loaded at start-up, its buttons
// read in Japanese.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QTimer>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/qt_translations.hpp"
#include "ui/dialogs/color_config_dlg.hpp"

namespace pebble {
namespace {

TEST(ColorPicker, ButtonsReadInJapanese) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(InstallQtTranslations(*QApplication::instance()));

    QStringList texts;
    bool mapped = false;
    // Waits for the picker's window, reads its buttons and cancels it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        mapped = true;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
        }
        dialog->reject();
    });
    poll.start(50);
    EXPECT_FALSE(PickWithColorDialog(Rgb(224, 224, 224), nullptr).has_value());
    ASSERT_TRUE(mapped);

    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u'|').toStdString();
    // Apart from "OK", which Japanese keeps, every button text is Japanese.
    for (const QString& text : texts) {
        if (text == QStringLiteral("OK")) continue;
        const bool japanese = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
        EXPECT_TRUE(japanese) << text.toStdString();
    }
}

}  // namespace
}  // namespace pebble
