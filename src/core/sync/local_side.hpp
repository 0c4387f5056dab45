#pragma once
// The month files seen as calendar items. They hold no UIDs: each item the
// sync state knows is found again by its entries (a schedule whole, memo
// lines, a day's own colours); what it no longer finds was changed (when
// something new stands on the same day) or deleted, and what no item claims
// was added here.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/calendar/holidays.hpp"
#include "core/data/month_schedule.hpp"
#include "core/ical/uid_ledger.hpp"

namespace pebble {

// Every month file of a data folder, by month key.
using MonthFiles = std::map<std::string, MonthSchedule>;

// Reads every "YYYYMM.xml" of the bar's years in `folder`; false (and the
// reason in `error`) when one is there but cannot be read.
bool ReadMonthFiles(const std::string& folder, const HolidayCalendar& holidays, MonthFiles& out, std::string& error);

enum class LocalStatus { Unchanged, Changed, Deleted };

struct LocalItem {
    LocalStatus status = LocalStatus::Unchanged;
    std::vector<ImportedEntry> entries;  // as the month files hold it now (for Changed)
};

struct LocalSide {
    std::map<std::string, LocalItem> known;         // by UID, every item of the state
    std::vector<std::vector<ImportedEntry>> added;  // items no state item claims, one vector each
};

// The same entries as the month files hold them (a day's default colours
// count as none).
bool SameContent(const std::vector<ImportedEntry>& lhs, const std::vector<ImportedEntry>& rhs,
                 const HolidayCalendar& holidays);

LocalSide CompareLocal(const MonthFiles& months, const UidLedger& state, const HolidayCalendar& holidays);

// What a run changes in the month files.
struct MonthChanges {
    std::span<const ImportedEntry> withdrawn;
    std::span<const ImportedEntry> added;
};

// Changes the month files in memory: takes out the withdrawn entries (those
// still as they were) and adds the added ones. Returns the keys of the
// months changed.
std::vector<std::string> ApplyToMonths(MonthFiles& months, MonthChanges changes, const HolidayCalendar& holidays);

}  // namespace pebble
