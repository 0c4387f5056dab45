#include "core/data/settings.hpp"

#include <algorithm>

#include "core/text/path_parts.hpp"

namespace pebble {

namespace {
constexpr std::size_t kMaxFileName = 4095;
constexpr int kMinSyncInterval = 5;  // seconds: a server is not to be asked all the time

// Where each setting lives in the INI file.
constexpr ProfileEntry kAutoHide{.section = "WINDOW", .key = "hide"};
constexpr ProfileEntry kEdge{.section = "WINDOW", .key = "position"};
constexpr ProfileEntry kMonitor{.section = "WINDOW", .key = "monitor"};
constexpr ProfileEntry kSoundOn{.section = "SOUND", .key = "sound"};
constexpr ProfileEntry kSoundFile{.section = "SOUND", .key = "fileName"};
constexpr ProfileEntry kNotifyOn{.section = "SOUND", .key = "notify"};
constexpr ProfileEntry kHolidays{.section = "CALENDAR", .key = "holidays"};
constexpr ProfileEntry kRokuyo{.section = "CALENDAR", .key = "rokuyo"};
constexpr ProfileEntry kSyncOn{.section = "SYNC", .key = "on"};
constexpr ProfileEntry kSyncUrl{.section = "SYNC", .key = "url"};
constexpr ProfileEntry kSyncUser{.section = "SYNC", .key = "user"};
constexpr ProfileEntry kSyncCalendar{.section = "SYNC", .key = "calendar"};
constexpr ProfileEntry kSyncInterval{.section = "SYNC", .key = "interval"};
constexpr ProfileEntry kSyncPin{.section = "SYNC", .key = "pin"};
constexpr ProfileEntry kSyncAllowHttp{.section = "SYNC", .key = "allowHttp"};

// Every key is written even after a failure; the first failure is reported.
void Keep(SaveResult& first, SaveResult next) {
    if (first && !next) first = std::move(next);
}
}  // namespace

std::string SettingsFilePath(const std::string& programPath) { return WithoutExtension(programPath) + ".ini"; }

BarSettings ReadSettings(const Profile& profile) {
    BarSettings s;
    s.autoHide = profile.GetInt(kAutoHide, 0) != 0;
    s.edge = EdgeFromCode(profile.GetInt(kEdge, EdgeCode(Edge::kTop)));
    s.soundOn = profile.GetInt(kSoundOn, 0) != 0;
    s.soundFile = profile.GetString(kSoundFile, "");
    if (s.soundFile.size() > kMaxFileName) s.soundFile.resize(kMaxFileName);
    s.notifyOn = profile.GetInt(kNotifyOn, 1) != 0;
    // Files without the key (older ones too) follow the law as it stands.
    s.holidays = profile.GetInt(kHolidays, 1) == 0 ? 0 : 1;
    s.monitor = profile.GetString(kMonitor, "");
    s.rokuyo = profile.GetInt(kRokuyo, 0) != 0;
    s.sync.on = profile.GetInt(kSyncOn, 0) != 0;
    s.sync.url = profile.GetString(kSyncUrl, "");
    s.sync.user = profile.GetString(kSyncUser, "");
    s.sync.calendar = profile.GetString(kSyncCalendar, "");
    s.sync.intervalSeconds = std::max(kMinSyncInterval, profile.GetInt(kSyncInterval, s.sync.intervalSeconds));
    s.sync.pin = profile.GetString(kSyncPin, "");
    s.sync.allowHttp = profile.GetInt(kSyncAllowHttp, 0) != 0;
    return s;
}

SaveResult WriteWindowSettings(Profile& profile, const BarSettings& s) {
    SaveResult r = profile.WriteInt(kEdge, EdgeCode(s.edge));
    Keep(r, profile.WriteInt(kAutoHide, s.autoHide ? 1 : 0));
    return r;
}

SaveResult WriteAllSettings(Profile& profile, const BarSettings& s) {
    SaveResult r = WriteWindowSettings(profile, s);
    Keep(r, profile.WriteInt(kSoundOn, s.soundOn ? 1 : 0));
    Keep(r, profile.WriteString(kSoundFile, s.soundFile));
    Keep(r, profile.WriteInt(kNotifyOn, s.notifyOn ? 1 : 0));
    Keep(r, profile.WriteInt(kHolidays, s.holidays));
    Keep(r, profile.WriteInt(kRokuyo, s.rokuyo ? 1 : 0));
    // Files of bars that never left the primary stay as they were.
    if (!s.monitor.empty() || !profile.GetString(kMonitor, "").empty()) {
        Keep(r, profile.WriteString(kMonitor, s.monitor));
    }
    // Nor do those of bars that never synced.
    if (s.sync != SyncSettings{} || !profile.GetString(kSyncUrl, "").empty()) {
        Keep(r, profile.WriteInt(kSyncOn, s.sync.on ? 1 : 0));
        Keep(r, profile.WriteString(kSyncUrl, s.sync.url));
        Keep(r, profile.WriteString(kSyncUser, s.sync.user));
        Keep(r, profile.WriteString(kSyncCalendar, s.sync.calendar));
        Keep(r, profile.WriteInt(kSyncInterval, s.sync.intervalSeconds));
        // Written once chosen, so that files without a choice stay as they were.
        if (!s.sync.pin.empty() || !profile.GetString(kSyncPin, "").empty())
            Keep(r, profile.WriteString(kSyncPin, s.sync.pin));
        if (s.sync.allowHttp || profile.GetInt(kSyncAllowHttp, 0) != 0)
            Keep(r, profile.WriteInt(kSyncAllowHttp, s.sync.allowHttp ? 1 : 0));
    }
    return r;
}

}  // namespace pebble
