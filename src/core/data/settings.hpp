#pragma once
// The bar's lasting settings in the INI file beside the program.
#include <string>

#include "core/data/profile.hpp"
#include "core/dock/edge.hpp"

namespace pebble {

// The program path with its file name's extension replaced by ".ini"
// (".ini" appended when the file name has none; a "." in a folder name
// does not count).
std::string SettingsFilePath(const std::string& programPath);

// SYNC: calendar sync with a CalDAV server, run by pebblecal-cli. The
// password is in the desktop's keyring, never here.
struct SyncSettings {
    bool on = false;
    std::string url;            // server, account or calendar address (ASCII)
    std::string user;           // Shift_JIS bytes as stored
    std::string calendar;       // the chosen calendar's address; empty: the one the address names
    int intervalSeconds = 300;  // between background syncs; not on the page
    // Trust the user chose for this address: the server's public key
    // ("sha256//BASE64", not a secret) when no authority signed its
    // certificate, and plain http to another machine.
    std::string pin{};
    bool allowHttp = false;

    bool operator==(const SyncSettings&) const = default;
};

struct BarSettings {
    Edge edge = Edge::kTop;  // WINDOW position: its code; an unknown code reads as the top
    bool autoHide = false;
    bool soundOn = false;
    std::string soundFile;  // Shift_JIS bytes as stored
    int holidays = 1;       // CALENDAR holidays: 0 the 2003-2006 rules, 1 the law as it stands
    bool notifyOn = true;   // SOUND notify: a due alarm also goes to the desktop's notifications
    std::string monitor{};  // WINDOW monitor: the monitor's name; empty (and no key) for the primary
    bool rokuyo = false;    // CALENDAR rokuyo: 六曜 in the day cells
    SyncSettings sync{};
};

// Reads hide, position, sound and fileName, in that order, then notify, the
// holiday rule set, the monitor, rokuyo and SYNC; fileName is cut to 4095 bytes.
BarSettings ReadSettings(const Profile& profile);

// WINDOW position and hide.
SaveResult WriteWindowSettings(Profile& profile, const BarSettings& s);
// WINDOW position and hide, SOUND sound, fileName and notify, CALENDAR
// holidays and rokuyo, then WINDOW monitor unless it stays the primary, then
// SYNC once sync was ever set up.
SaveResult WriteAllSettings(Profile& profile, const BarSettings& s);

}  // namespace pebble
