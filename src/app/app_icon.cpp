#include "app/app_icon.hpp"

#include <QApplication>
#include <QIcon>

#include "core/data/paths.hpp"

namespace pebble {

void SetApplicationIcon() {
    QIcon icon;
    const QString name = QStringLiteral(":/icons/%1-%2.png").arg(QString::fromUtf8(kAppId));
    // Every size is decoded at start-up (the window's icon property takes them
    // all), so only the sizes window lists and the about page draw, up to
    // 64 pixels for scale 2: the larger two would cost eight times as much.
    for (const int size : {16, 22, 24, 32, 48, 64}) icon.addFile(name.arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

}  // namespace pebble
