#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

#include "core/data/paths.hpp"
#include "platform/message_box.hpp"
#include "platform/notify/desktop_notifier.hpp"

namespace pebble {

namespace {

// The body is read as markup by the servers: text from the user or from
// other calendars must not become tags, links or images.
QString PlainTextBody(const std::string& body) {
    QString text = QString::fromStdString(body);
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

}  // namespace

void DBusDesktopNotifier::Notify(const std::string& summary, const std::string& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QString appId = QString::fromUtf8(kAppId);
    // Normal urgency: a critical one would pass through do-not-disturb.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    call << QString::fromUtf8(kAppTitle) << 0u << appId << QString::fromStdString(summary) << PlainTextBody(body)
         << QStringList() << hints << -1;
    // No reply awaited: a desktop without the service answers with an error nobody needs to see.
    call.setAutoStartService(true);
    bus.asyncCall(call);
}

}  // namespace pebble
