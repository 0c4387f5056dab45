/*
 * Both openers hand a single QUrl to QDesktopServices. OpenFile first checks that the path exists,
 * and OpenUrl first applies IsWebAddress.
 */
#include "platform/shell_open.hpp"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace pebble {

bool IsWebAddress(const std::string& url) {
    const QUrl u(QString::fromUtf8(url.c_str()), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}

bool DesktopShellOpen::OpenFile(const std::string& path) {
    const QString p = QString::fromUtf8(path.c_str());
    if (!QFileInfo::exists(p)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(p));
}

bool DesktopShellOpen::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(url.c_str()), QUrl::StrictMode));
}

}  // namespace pebble
