#pragma once
// What the month files took from each event of another calendar, by UID,
// kept beside the month files (they hold no UIDs): an updated event then
// replaces the copy made of it before instead of adding a second one.
#include <map>
#include <string>
#include <vector>

#include "core/data/save_result.hpp"
#include "core/ical/ical_import.hpp"

namespace pebble {

struct UidRecord {
    int sequence = 0;
    std::string href, etag, hash;        // the server's copy, when a calendar collection holds it
    std::vector<ImportedEntry> entries;  // what the month files took (label left empty)
};

using UidLedger = std::map<std::string, UidRecord>;

// The ledger of the data folder `folder` for `name` ("import", or one per
// calendar collection): "<folder>/sync/<name>.uids". A missing file is an
// empty ledger; one that cannot be read gives false.
// `properties` are the ledger's own settings (a sync token, the collection).
bool ReadUidLedger(const std::string& folder, const std::string& name, UidLedger& out,
                   std::map<std::string, std::string>* properties = nullptr);
SaveResult WriteUidLedger(const std::string& folder, const std::string& name, const UidLedger& ledger,
                          const std::map<std::string, std::string>& properties = {});

// A digest of what the entries hold, to tell a change from a server's
// rewrite of the same content.
std::string EntriesHash(const std::vector<ImportedEntry>& entries);

// The same day and content (a schedule whole, or a memo).
bool SameEntry(const ImportedEntry& a, const ImportedEntry& b);

struct UidUpdates {
    std::vector<ImportedEntry> add;        // to merge
    std::vector<ImportedEntry> withdrawn;  // earlier copies an update replaces
    std::vector<std::string> notes;        // UTF-8
};

// Sorts freshly read entries against the ledger: an event whose UID was
// taken before with a lower or the same SEQUENCE and other content replaces
// what it gave then; an older SEQUENCE is left out. `ledger` ends as it
// must be kept after the merge.
UidUpdates SortByUid(std::vector<ImportedEntry> entries, UidLedger& ledger);

}  // namespace pebble
