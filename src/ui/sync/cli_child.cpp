/*
 * Wraps one QProcess so that each run reports to the stored Done callback at most once. Start
 * stores the callback, starts the program and writes the optional input line. The finished and
 * failed-to-start handlers both go to Finish, which empties the callback before calling it.
 */
#include "ui/sync/cli_child.hpp"

#include <utility>

namespace pebble {

CliChild::CliChild(QString program, QObject* parent) : QObject(parent), program_(std::move(program)) {
    connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // A crash reports -1, whatever exit code the process gave.
        Finish({true, status == QProcess::NormalExit ? code : -1, process_.readAllStandardOutput().toStdString(),
                process_.readAllStandardError().toStdString()});
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) Finish({false, -1, {}, process_.errorString().toStdString()});
    });
}

CliChild::~CliChild() {
    disconnect(&process_, nullptr, this, nullptr);
    // The callback is dropped before the kill, so the end seen during waitForFinished reaches no
    // one.
    done_ = {};
    if (Running()) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool CliChild::Start(const QStringList& args, const std::string& input, Done done) {
    if (Running()) return false;
    done_ = std::move(done);
    process_.start(program_, args);
    if (!input.empty()) process_.write((input + "\n").c_str());
    process_.closeWriteChannel();
    return true;
}

void CliChild::Finish(const Ended& ended) {
    if (!done_) return;
    Done done = std::exchange(done_, {});
    done(ended);
}

}  // namespace pebble
