#pragma once
// One run of pebblecal-cli as a child process: its arguments given without a
// shell, an optional line on its standard input (a password never travels on
// a command line), and its output once it ends. Nothing waits for it.
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace pebble {

class CliChild final : public QObject {
public:
    struct Ended {
        bool started = false;  // the program could be run at all
        int exitCode = -1;     // -1: killed or crashed
        std::string out, err;
    };
    using Done = std::function<void(const Ended&)>;

    explicit CliChild(QString program, QObject* parent = nullptr);
    // A child still running is stopped, and nobody is told: the asker may be gone.
    ~CliChild() override;
    CliChild(const CliChild&) = delete;
    CliChild& operator=(const CliChild&) = delete;

    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // Starts the child unless one runs; `done` is called once, from the event loop.
    bool Start(const QStringList& args, const std::string& input, Done done);
    const QString& Program() const { return program_; }

private:
    void Finish(const Ended& ended);

    QString program_;
    QProcess process_;
    Done done_;
};

}  // namespace pebble
