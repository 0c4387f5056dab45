#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/app_icon.hpp"
#include "app/pebble_app.hpp"
#include "app/platform_choice.hpp"
#include "app/qt_translations.hpp"

namespace {

int g_signalPipe[2] = {-1, -1};
bool g_terminated = false;  // a signal came: the bar ends, whatever was open

void OnTerminate(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = write(g_signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT end the bar as its "X" button does, so the session's
// end still saves the settings and gives back the reserved strip. An open
// box or dialog is ended first (as its Cancel or close does), since a modal
// one would hold the close back; one during start-up ends the start.
void CloseOnTerminate(QApplication& app) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char c = 0;
        [[maybe_unused]] const auto n = read(g_signalPipe[0], &c, 1);
        g_terminated = true;
        for (int open = 0; open < 16; ++open) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) break;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
            else modal->hide();
        }
        // Once the boxes' own loops have ended.
        QTimer::singleShot(0, [] {
            QApplication::closeAllWindows();
            QApplication::quit();
        });
    });
    struct sigaction sa {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

constexpr const char* kUsage =
    "usage: pebblecal [toolkit options such as -platform NAME]\n"
    "       pebblecal --help | --version\n";
constexpr const char* kHelp =
    "The Japanese month calendar bar, docked to an edge of the screen.\n"
    "It needs an X11 or Wayland session.\n"
    "\n"
    "  -h, --help      this help\n"
    "  -V, --version   the version\n"
    "\n"
    "An installed bar keeps its month files and word lists in\n"
    "$XDG_DATA_HOME/pebblecal and its settings in $XDG_CONFIG_HOME/pebblecal.\n"
    "Exit status: 0 closed, 1 could not start, 2 a wrong call. See pebblecal(1).\n";

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// What a terminal may ask without a desktop, answered before the toolkit
// starts (it aborts without a display): --help, --version, and one line
// instead of that abort when no session is there at all.
std::optional<int> AnswerBeforeToolkit(int argc, char* argv[]) {
    bool sessionNamed = IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        }
        if (arg == "-V" || arg == "--version") {
            std::printf("pebblecal %s\n", PEBBLE_VERSION);
            return 0;
        }
        if (arg == "-platform" || arg == "-display") sessionNamed = true;
    }
    if (!sessionNamed) {
        std::fputs("pebblecal: needs an X11 or Wayland session, and neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                   stderr);
        return 1;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto answered = AnswerBeforeToolkit(argc, argv)) return *answered;
    std::vector<char*> args = pebble::ArgumentsWithPlatform(argc, argv);
    int qtArgc = static_cast<int>(args.size()) - 1;
    QApplication app(qtArgc, args.data());
    // The toolkit took its own options out; anything left is a wrong call.
    if (qtArgc > 1) {
        std::fprintf(stderr, "pebblecal: unknown argument: %s\n%s", args[1], kUsage);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("pebbleCAL"));
    pebble::InstallQtTranslations(app);
    pebble::SetApplicationIcon();
    CloseOnTerminate(app);
    pebble::CpebbleCALApp theApp;
    int code = 1;
    if (theApp.InitInstance()) {
        if (!g_terminated) QApplication::exec();
        code = 0;
    }
    const int exitCode = theApp.ExitInstance();
    return code != 0 ? code : exitCode;
}
