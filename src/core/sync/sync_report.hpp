#pragma once
// What one run of `pebblecal-cli sync` said, as the bar reads it from the
// child's standard output, and the words the bar tells the user.
#include <string>
#include <string_view>
#include <vector>

namespace pebble {

// Why a run could not finish, as its result line names it ("reason=WORD").
enum class SyncFailure { kOther, kNetwork, kLogin, kForbidden, kServer, kUntrusted, kPlainHttp, kKeyring };

std::string_view FailureWord(SyncFailure reason);

// "result failed [reason=WORD] [status=N] [pin=sha256//KEY] WHY": what
// `pebblecal-cli sync` prints last when it could not finish.
struct FailureFacts {
    SyncFailure reason = SyncFailure::kOther;
    long status = 0;    // the HTTP status, 0 when none
    std::string pin{};  // the server key's pin, when it was not trusted
};
std::string FailedLine(const FailureFacts& facts, const std::string& why);

struct SyncReport {
    bool ok = false;
    int here = 0, server = 0, conflicts = 0;  // changes made here, on the server; both kept
    std::vector<std::string> conflictItems;   // "YYYY-MM-DD hh:mm message", in the order told
    std::vector<std::string> unsent;          // edits that could not go to the server, as told
    std::string error;                        // UTF-8, why the sync could not finish, as the cli wrote it
    // Stopped before deleting: one side lost all or most of the `known`
    // items since the last sync (`goneHere` here, `goneServer` on the server).
    bool refusedDelete = false;
    int goneHere = 0, goneServer = 0, known = 0;
    SyncFailure reason = SyncFailure::kOther;
    int status = 0;     // the server's HTTP status, for kServer
    std::string pin{};  // kUntrusted: the key the server showed, "sha256//BASE64"

    bool operator==(const SyncReport&) const = default;
};

// A run without a result line (killed, not started) failed, with `fallback` as its reason.
SyncReport ReadSyncReport(std::string_view output, const std::string& fallback);

// One or a few lines for the settings page, the bar's tooltip and the message box.
std::string SyncReportText(const SyncReport& report);

// Why a failed run failed, in the user's words (the English detail for reasons without a word of their own).
std::string FailureText(const SyncReport& report);

// For a run refused for want of trust in the server at `url`: whether to
// trust it by the key it showed (none when that is `pinned` already), or to
// send the password and the schedules over plain http (unless `httpAllowed`).
// Empty when there is nothing to ask.
std::string TrustQuestion(const SyncReport& report, const std::string& url, const std::string& pinned,
                          bool httpAllowed);

// Whether to delete on the other side what one side lost, for a refused run.
std::string ForceDeleteQuestion(const SyncReport& report);

}  // namespace pebble
