#pragma once
// pebblecal-cli sync: the month files and a CalDAV calendar, both ways.
#include <ostream>
#include <string>
#include <vector>

#include "core/calendar/clock.hpp"

namespace pebble {

// sync --url URL [--user USER] [--password-command CMD | --password-stdin] [--calendar NAME]
//      [--dir DIR] [--dry-run] [--force-delete] [--pin sha256//KEY] [--allow-http]
//      [--list-calendars | --store-password | --has-password]
// Exit 0 in sync (conflicts kept and named), 1 the sync could not finish, 2 a wrong call.
// The last line on `out` is the result for programs: "result ok ..." or
// "result failed [reason=WORD] [status=N] [pin=sha256//KEY] WHY", where WORD
// is network, login, forbidden, server (with the status), untrusted (with
// the key the server showed), http or keyring.
// --list-calendars prints "calendar URL<TAB>NAME" for each calendar found and
// syncs nothing; --store-password keeps the first line of standard input in
// the keyring for the address and user (the bar's way to hand it over);
// --has-password says "result ok password=1" when the keyring holds one, else 0.
int SyncCommand(const std::vector<std::string>& args, const Clock& clock, std::string dataFolder, std::ostream& out,
                std::ostream& err);

}  // namespace pebble
