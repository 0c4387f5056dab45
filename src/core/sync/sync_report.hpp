#pragma once
// What one run of `pebblecal-cli sync` said, as the bar reads it from the
// child's standard output, and the words the bar tells the user.
#include <string>
#include <string_view>
#include <vector>

namespace pebble {

struct SyncReport {
    bool ok = false;
    int here = 0, server = 0, conflicts = 0;  // changes made here, on the server; both kept
    std::vector<std::string> conflictItems;   // "YYYY-MM-DD hh:mm message", in the order told
    std::vector<std::string> unsent;          // edits that could not go to the server, as told
    std::string error;                        // UTF-8, why the sync could not finish
    // Stopped before deleting: one side lost all or most of the `known`
    // items since the last sync (`goneHere` here, `goneServer` on the server).
    bool refusedDelete = false;
    int goneHere = 0, goneServer = 0, known = 0;

    bool operator==(const SyncReport&) const = default;
};

// A run without a result line (killed, not started) failed, with `fallback` as its reason.
SyncReport ReadSyncReport(std::string_view output, const std::string& fallback);

// One or a few lines for the settings page, the bar's tooltip and the message box.
std::string SyncReportText(const SyncReport& report);

// Whether to delete on the other side what one side lost, for a refused run.
std::string ForceDeleteQuestion(const SyncReport& report);

}  // namespace pebble
