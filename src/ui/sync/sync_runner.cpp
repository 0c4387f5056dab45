/*
 * Runs calendar syncs through one CliChild and stores passwords through a second one, both running
 * the same cli program. Configure starts the interval timer and Saved the single-shot one; both
 * timers, RunNow and the end of a keyring run call Run. Run starts a child, or while one runs,
 * queues values in next_. Ended reads the report into last_, asks about a forced delete or trust,
 * tells a failure once, emits the signals and starts any queued run. held_ blocks timer runs after
 * a No until RunNow or changed values clear it.
 */
#include "ui/sync/sync_runner.hpp"

#include <utility>

#include "platform/message_box.hpp"

namespace pebble {

SyncRunner::SyncRunner(MessageBox& messages, const QString& cliProgram, std::string dataFolder, QObject* parent)
    : QObject(parent),
      messages_(messages),
      dataFolder_(std::move(dataFolder)),
      child_(cliProgram, this),
      keyring_(cliProgram, this) {
    soon_.setSingleShot(true);
    connect(&interval_, &QTimer::timeout, this, [this] { Run(); });
    connect(&soon_, &QTimer::timeout, this, [this] { Run(); });
}

QStringList SyncRunner::Arguments(const SyncSettings& s) const {
    QStringList args{QStringLiteral("sync"), QStringLiteral("--url"), QString::fromStdString(s.url),
                     QStringLiteral("--dir"), QString::fromStdString(dataFolder_)};
    if (!s.user.empty()) args << QStringLiteral("--user") << QString::fromStdString(s.user);
    if (!s.calendar.empty()) args << QStringLiteral("--calendar") << QString::fromStdString(s.calendar);
    if (!s.pin.empty()) args << QStringLiteral("--pin") << QString::fromStdString(s.pin);
    if (s.allowHttp) args << QStringLiteral("--allow-http");
    return args;
}

void SyncRunner::Configure(const SyncSettings& settings) {
    // A run starts at once when the values differ or the timer was not running yet; the same
    // values while active only restart the interval.
    const bool again = settings != settings_ || !interval_.isActive();
    if (settings != settings_) held_ = false;
    settings_ = settings;
    if (!settings_.on || settings_.url.empty()) {
        interval_.stop();
        soon_.stop();
        return;
    }
    // For example, intervalSeconds 300 gives a 300000 ms timer; starting a running timer restarts
    // it.
    interval_.start(settings_.intervalSeconds * 1000);
    if (again) Run();
}

void SyncRunner::Saved() {
    // This happens only while sync is on; each save restarts soon_, so a burst of saves leads to
    // one run 5000 ms after the last one.
    if (interval_.isActive()) soon_.start(kSyncAfterSaveMs);
}

void SyncRunner::RunNow(const SyncSettings& settings) {
    held_ = false;
    next_ = settings;
    // While a child runs, the values wait in next_ and run when it ends.
    if (!Running()) Run();
}

void SyncRunner::KeepPassword(const SyncSettings& settings, const std::string& password) {
    QStringList args{QStringLiteral("sync"),
                     QStringLiteral("--url"),
                     QString::fromStdString(settings.url),
                     QStringLiteral("--user"),
                     QString::fromStdString(settings.user),
                     QStringLiteral("--store-password")};
    const auto started = keyring_.Start(args, password, [this](const CliChild::Ended& ended) {
        if (ended.exitCode != 0) {
            // When the child could not start, the program path stands in for its error text.
            const SyncReport r = ReadSyncReport(ended.out, ended.started ? ended.err : Program().toStdString());
            messages_.Notify(
                {"パスワードをキーリングに保存できませんでした．\n" + FailureText(r), MessageIcon::Warning});
        }
        // A run queued while the password was being stored starts now, whether storing worked or
        // not.
        if (next_) Run();
    });
    if (!started) messages_.Notify({"パスワードの保存がまだ終わっていません．", MessageIcon::Warning});
}

void SyncRunner::Run() {
    if (Running()) {
        // A queued RunNow keeps its values; a timer tick does not overwrite them.
        if (!next_) next_ = settings_;
        return;
    }
    if (held_) return;
    // Queued values win over the configured ones and are used once.
    const SyncSettings s = next_.value_or(settings_);
    next_.reset();
    if (s.url.empty()) return;
    ran_ = s;
    QStringList args = Arguments(s);
    // The flag is consumed here, so only one run passes --force-delete.
    if (std::exchange(forceDelete_, false)) args << QStringLiteral("--force-delete");
    emit started();
    child_.Start(args, {}, [this](const CliChild::Ended& ended) { Ended(ended); });
}

void SyncRunner::Ended(const CliChild::Ended& ended) {
    // An exit code of -1 means killed or crashed; on a failed start the program path comes first,
    // so the text names what could not run.
    const std::string fallback = ended.started ? (ended.exitCode < 0 ? "the sync was cut off" : ended.err)
                                               : Program().toStdString() + ": " + ended.err;
    last_ = LastSync{ReadSyncReport(ended.out, fallback), QDateTime::currentDateTime()};
    const SyncReport& r = last_->report;
    if (r.refusedDelete) {
        // Held while the question is open too, so that no timer runs into it.
        held_ = true;
        const MessageAnswer answer = messages_.Show(
            {ForceDeleteQuestion(r), MessageIcon::Warning, MessageButtons::YesNo, false, /*defaultNo=*/true});
        // Yes clears the hold and repeats the refused run once with --force-delete; No leaves
        // held_ set until RunNow, or Configure with other values, clears it.
        if (answer == MessageAnswer::Yes) {
            held_ = false;
            forceDelete_ = true;
            next_ = ran_;
        }
    } else if (const std::optional<bool> trusted = r.ok ? std::nullopt : AskTrust(ran_, r); trusted) {
        // Asked instead of told; a No holds the runs as a refused delete does.
        held_ = failureTold_ = !*trusted;
        // Yes repeats the run with the trust now in ran_; No holds the runs and marks the failure
        // as told, so no plain notice follows.
        if (*trusted) next_ = ran_;
    } else if (!r.ok && !failureTold_) {
        // A failure is told once; the flag stays set until a successful run resets it.
        failureTold_ = true;
        messages_.Notify({"カレンダーの同期に失敗しました．\n" + FailureText(r), MessageIcon::Warning});
    }
    if (r.ok) failureTold_ = false;
    // Conflicts are told after every run that has them, whether it succeeded or not.
    if (!r.conflictItems.empty()) messages_.Notify({SyncReportText(r), MessageIcon::Information});
    // Only a run that wrote month files here makes the strip and alarms reload.
    if (r.here > 0) emit monthsChanged();
    emit finished();
    // A repeat chosen above, or values queued during the questions, start now.
    if (next_) Run();
}

std::optional<bool> SyncRunner::AskTrust(SyncSettings& ran, const SyncReport& r) {
    const std::string question = TrustQuestion(r, ran.url, ran.pin, ran.allowHttp);
    if (question.empty()) return std::nullopt;
    // Held while the question is open, so that no timer runs into it.
    const bool wasHeld = std::exchange(held_, true);
    const MessageAnswer answer =
        messages_.Show({question, MessageIcon::Warning, MessageButtons::YesNo, false, /*defaultNo=*/true});
    held_ = wasHeld;
    if (answer != MessageAnswer::Yes) return false;
    // An untrusted certificate pins the key taken from the report; any other question that was
    // asked allows plain http.
    if (r.reason == SyncFailure::kUntrusted) ran.pin = r.pin;
    else ran.allowHttp = true;
    // The configured settings take the trust only when they are for the same address; RunNow
    // values for another address change only ran.
    if (settings_.url == ran.url) {
        settings_.pin = ran.pin;
        settings_.allowHttp = ran.allowHttp;
    }
    emit trustChosen(ran);
    return true;
}

QString SyncRunner::LastText() const {
    if (!last_) return QStringLiteral("まだ同期していません");
    // The local time comes first in that pattern, then a space and the report text.
    return last_->at.toString(QStringLiteral("yyyy/MM/dd hh:mm ")) +
           QString::fromStdString(SyncReportText(last_->report));
}

QString SyncRunner::FailureTip() const {
    return last_ && !last_->report.ok ? QString::fromStdString(SyncReportText(last_->report)) : QString();
}

}  // namespace pebble
