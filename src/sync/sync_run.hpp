#pragma once
// One sync of a data folder with a calendar collection: discover, list,
// read what changed, decide, write the month files, then send our changes.
// A run cut off anywhere and started again converges: every decision is
// taken again from what both sides hold, and content already on the other
// side is recognised instead of copied twice.
#include <ctime>
#include <ostream>
#include <string>

#include "core/calendar/holidays.hpp"
#include "sync/caldav.hpp"
#include "sync/http_client.hpp"

namespace pebble {

struct SyncOptions {
    std::string url, calendar, folder;
    HttpOptions http;
    bool dryRun = false;
    bool forceDelete = false;
    std::time_t stamp = 0;  // DTSTAMP of what we write
};

struct SyncOutcome {
    bool ok = false;
    std::string error;  // UTF-8, why the sync could not finish
    int toHere = 0, toServer = 0, conflicts = 0;
    // Stopped because one side lost all or most of what the last sync knew
    // (`known` items): `goneHere` here, `goneServer` on the server.
    bool refusedDelete = false;
    int goneHere = 0, goneServer = 0, known = 0;
    HttpTrouble trouble;  // of a failed run: the last request's
};

// Every calendar found from the address (the address itself when it is one),
// for the user to choose from; `trouble` says why none was.
Discovery FindCalendars(const SyncOptions& options, HttpTrouble& trouble);

// Reports each change (and each conflict, with its day) on `out`, one line each.
SyncOutcome RunSync(const SyncOptions& options, const HolidayCalendar& holidays, std::ostream& out);

}  // namespace pebble
