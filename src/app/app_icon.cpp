#include "app/app_icon.hpp"

#include <QApplication>
#include <QIcon>

#include "core/data/paths.hpp"

namespace pebble {

void SetApplicationIcon() {
    QIcon icon;
    // Given with their sizes, the images are decoded only when a size is drawn.
    const QString name = QStringLiteral(":/icons/%1-%2.png").arg(QString::fromUtf8(kAppId));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addFile(name.arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

}  // namespace pebble
