#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/app_icon.hpp"
#include "app/pebble_app.hpp"

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = write(g_signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT end the bar as its "X" button does, so the session's
// end still saves the settings and gives back the reserved strip.
void CloseOnTerminate(QApplication& app) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char c = 0;
        [[maybe_unused]] const auto n = read(g_signalPipe[0], &c, 1);
        QApplication::closeAllWindows();
    });
    struct sigaction sa {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pebbleCAL"));
    pebble::SetApplicationIcon();
    CloseOnTerminate(app);
    pebble::CpebbleCALApp theApp;
    int code = 1;
    if (theApp.InitInstance()) {
        QApplication::exec();
        code = 0;
    }
    const int exitCode = theApp.ExitInstance();
    return code != 0 ? code : exitCode;
}
