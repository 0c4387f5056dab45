#pragma once
// Calendar sync in the background: `pebblecal-cli sync` run as a child at
// start, a few seconds after each save and at every interval, so that no
// network or keyring library loads into the bar and nothing in it waits on
// a server. A failure is told once, and kept for the page and the bar's
// tooltip until a sync succeeds; conflicts are told with their days. A run
// the child stopped because one side lost most of its items asks whether to
// delete them on the other side; No holds the runs until the next "sync now"
// or a change of the values, so that the question does not come back at
// every interval. A server whose certificate no authority signed, or plain
// http to another machine, is asked about the same way; Yes pins the key
// the server showed (or allows http) for that address from then on.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>

#include "core/data/settings.hpp"
#include "core/sync/sync_report.hpp"
#include "ui/sync/cli_child.hpp"

namespace pebble {

class MessageBox;

inline constexpr int kSyncAfterSaveMs = 5000;

struct LastSync {
    SyncReport report;
    QDateTime at;
};

class SyncRunner final : public QObject {
    Q_OBJECT
public:
    SyncRunner(MessageBox& messages, const QString& cliProgram, std::string dataFolder, QObject* parent = nullptr);

    // Sync on: a run now (when the values changed) and at every interval; off: no more runs.
    void Configure(const SyncSettings& settings);
    // Month files were saved here: a run a few seconds later, once the
    // saves of one edit are all done.
    void Saved();
    // A run now with these values (the settings page's, maybe not yet kept).
    void RunNow(const SyncSettings& settings);
    // Hands the password to `pebblecal-cli sync --store-password` on its
    // standard input; a run asked for meanwhile starts once it is kept.
    void KeepPassword(const SyncSettings& settings, const std::string& password);

    // Stopped after a No to deleting what one side lost.
    bool Held() const { return held_; }
    bool Running() const { return child_.Running() || keyring_.Running(); }
    const std::optional<LastSync>& Last() const { return last_; }
    // "yyyy/MM/dd hh:mm" and the report, or a word that none ran yet.
    QString LastText() const;
    // What the bar's tooltip adds: the failure until the next success, else nothing.
    QString FailureTip() const;
    const QString& Program() const { return child_.Program(); }
    QStringList Arguments(const SyncSettings& settings) const;
    // A run or a listing with `ran` refused for want of trust in the server:
    // asks, default No; Yes puts the trust in `ran` and tells trustChosen.
    // None when there is nothing to ask.
    std::optional<bool> AskTrust(SyncSettings& ran, const SyncReport& report);

signals:
    void started();
    // Last() holds the run's report.
    void finished();
    // The run wrote month files: the strip and the alarm table read them again.
    void monthsChanged();
    // The user trusted the server of `ran` (its pin, or plain http): for the settings of that address.
    void trustChosen(const SyncSettings& ran);

private:
    void Run();
    void Ended(const CliChild::Ended& ended);

    MessageBox& messages_;
    std::string dataFolder_;
    SyncSettings settings_;
    CliChild child_;
    CliChild keyring_;
    QTimer interval_, soon_;
    std::optional<SyncSettings> next_;  // asked for while one ran
    std::optional<LastSync> last_;
    bool failureTold_ = false;
    bool held_ = false;
    bool forceDelete_ = false;  // the next run deletes on the other side, once
    SyncSettings ran_;          // the values of the last run started
};

}  // namespace pebble
