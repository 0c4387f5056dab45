#pragma once
// What a sync does, decided from the state of the last sync, the month files
// and the server's listing, without any network: a change is a difference
// from the state on one side and goes to the other; both sides changed keeps
// both versions; a delete against an edit loses to the edit.
#include <map>
#include <string>
#include <vector>

#include "core/ical/uid_ledger.hpp"
#include "core/sync/local_side.hpp"

namespace pebble {

// One item of the calendar collection.
struct RemoteItem {
    std::string href, etag;
    std::string uid;                     // known from the state when not fetched
    bool fetched = false;                // read in this run: new, or its ETag changed
    std::string text;                    // when fetched
    std::vector<ImportedEntry> entries;  // when fetched
};

struct Upload {
    std::string uid;         // empty: a new item of ours
    std::string href, etag;  // etag empty: create (If-None-Match: *), else If-Match
    std::string baseText;    // the server's item, rewritten only in what we map
    std::vector<ImportedEntry> entries;
    std::vector<ImportedEntry> previous;  // a series: its occurrences at the last sync
};

struct Removal {
    std::string uid, href, etag;
};

struct SyncPlan {
    std::vector<ImportedEntry> withdraw, add;  // the month files' changes
    std::vector<Upload> uploads;
    std::vector<Removal> removals;
    UidLedger state;                        // once the month files are written; uploads and removals amend it
    std::vector<std::string> lines;         // UTF-8, one per change either way
    std::vector<std::string> conflicts;     // UTF-8, the days where both versions were kept
    int deletedHere = 0, deletedThere = 0;  // items of the state gone on each side
};

SyncPlan PlanSync(const UidLedger& state, const LocalSide& local, const std::vector<RemoteItem>& remote,
                  const HolidayCalendar& holidays);

// True when one side lost all of the items it had at the last sync, or most
// of them: a wiped folder or another calendar rather than the user's deletes.
bool LooksWiped(const SyncPlan& plan, std::size_t known);

// How a report names an item: its first day and what it holds.
std::string DescribeItem(const std::vector<ImportedEntry>& entries);

}  // namespace pebble
