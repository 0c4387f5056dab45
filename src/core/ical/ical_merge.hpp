#pragma once
// Bringing imported entries into the month files without losing anything
// that is there: a schedule of the same day, start and message is already
// present, a memo line already in the memo is not added again, and a day's
// own colour names are kept.
#include <string>
#include <vector>

#include "core/calendar/holidays.hpp"
#include "core/ical/ical_import.hpp"

namespace pebble {

struct MergeReport {
    std::string error;                 // UTF-8; names every month already written when a write failed half-way
    std::vector<std::string> lines;    // UTF-8, one per entry: "+" added, "=" present, "-" replaced, "!" not carried
    std::vector<std::string> written;  // month files (to be) written
    int added = 0;
    int present = 0;
};

// Reads each month the entries touch from the data folder `folder`, takes
// out the `withdrawn` copies an update replaces (each only while it is still
// as it was taken), merges, and writes the changed months with the month
// file writer, unless `dryRun`.
// New days get their default colours under `holidays`. A month file that exists but
// cannot be read, or one that cannot be replaced, stops the import before
// anything is written.
MergeReport MergeIntoMonthFiles(const std::string& folder, const std::vector<ImportedEntry>& entries, bool dryRun,
                                const HolidayCalendar& holidays, const std::vector<ImportedEntry>& withdrawn = {});

}  // namespace pebble
