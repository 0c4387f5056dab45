// The notifier against a notification service of our own on a private
// session bus (dbus-daemon started by main below).
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <vector>

#include "platform/notify/desktop_notifier.hpp"

namespace pebble {
namespace {

// Plays the notification daemon: it records each message sent to the path it is registered on. It
// answers with an unsigned 32-bit value, so the caller gets a reply rather than a timeout.
class NotificationService final : public QDBusVirtualObject {
public:
    // No introspection data is offered; incoming calls are handled by handleMessage regardless.
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back(message);
        connection.send(message.createReply(QVariant::fromValue(7u)));
        return true;
    }
    // Filled from the service connection's message dispatch; the test polls it through the event
    // loop.
    std::vector<QDBusMessage> calls;
};

const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";

// main exports this address, so the notifier's session bus and the test's own connection reach the
// same private daemon.
QString BusAddress() { return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); }

// Every reply the bus owes the session connection has arrived once a later call returns.
void DrainSessionBus() {
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    // Dispatches the replies that have arrived, so any warning they cause is logged before the
    // caller goes on.
    QCoreApplication::processEvents();
}

// Collects the text of every Qt message while RecordWarning is installed; the message type is
// ignored.
std::vector<QString> g_warnings;
void RecordWarning(QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings.push_back(text); }

TEST(DBusDesktopNotifier, ADueAlarmReachesTheNotificationService) {
    // A second, named connection acts as the service, apart from the session connection the
    // notifier uses, so the call passes through the daemon.
    QDBusConnection service = QDBusConnection::connectToBus(BusAddress(), QStringLiteral("service"));
    ASSERT_TRUE(service.isConnected());
    NotificationService notifications;
    ASSERT_TRUE(service.registerVirtualObject(QString::fromUtf8(kPath), &notifications));
    // The object is registered before the name, so a call routed to the name cannot find the path
    // empty.
    ASSERT_TRUE(service.registerService(QString::fromUtf8(kService)));

    // Servers read the body as markup: the schedule's text goes as plain text.
    DBusDesktopNotifier().Notify("pebbleCAL", "【アラーム通知】\n\n会議 <重要> & 昼食<img src=x>まで，後15分です");
    // Spins the event loop for up to 20 s until the first call is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifications.calls.empty(); }, 20000));
    const QDBusMessage& call = notifications.calls.front();
    EXPECT_EQ(call.interface(), QString::fromUtf8(kService));
    EXPECT_EQ(call.member(), QStringLiteral("Notify"));
    const QList<QVariant> a = call.arguments();
    // Notify carries app name, replaces id, icon, summary, body, actions, hints and timeout; the
    // icon and actions are not checked.
    ASSERT_EQ(a.size(), 8);
    EXPECT_EQ(a[0].toString(), QStringLiteral("pebbleCAL"));  // application name
    EXPECT_EQ(a[1].toUInt(), 0u);                             // replaces no earlier notification
    EXPECT_EQ(a[3].toString(), QStringLiteral("pebbleCAL"));
    // Only <, > and & become entities; the newlines and other characters pass unchanged.
    EXPECT_EQ(a[4].toString(),
              QStringLiteral("【アラーム通知】\n\n会議 &lt;重要&gt; &amp; 昼食&lt;img src=x&gt;まで，後15分です"));
    EXPECT_EQ(a[7].toInt(), -1);  // the desktop's own timeout
    // Normal urgency: a critical notification would pass through do-not-disturb.
    EXPECT_EQ(qdbus_cast<QVariantMap>(a[6]).value(QStringLiteral("urgency")).toInt(), 1);

    // Torn down so that the next test finds no owner for the name.
    service.unregisterService(QString::fromUtf8(kService));
    service.unregisterObject(QString::fromUtf8(kPath));
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
}

TEST(DBusDesktopNotifier, NoServiceIsNoErrorInTheLog) {
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    DBusDesktopNotifier().Notify("pebbleCAL", "text");
    DrainSessionBus();  // the bus's error answer has come back
    qInstallMessageHandler(previous);
    // The message after << is built only on failure, and only then is front() read, when the list
    // is non-empty.
    EXPECT_TRUE(g_warnings.empty()) << g_warnings.front().toStdString();
}

}  // namespace
}  // namespace pebble

int main(int argc, char** argv) {
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // --print-address=1 writes the bus address to stdout; the test waits up to 30 s for it.
    if (!bus.waitForStarted() || !bus.waitForReadyRead(30000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    // Set before QCoreApplication and before any sessionBus() call, so Qt's session bus connects
    // to this daemon.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The daemon is stopped and reaped so it does not outlive the test run.
    bus.terminate();
    bus.waitForFinished();
    return result;
}
