#include "core/data/settings.hpp"

#include <algorithm>

#include "core/text/path_parts.hpp"

namespace pebble {

namespace {
constexpr std::size_t kMaxFileName = 4095;
constexpr int kMinSyncInterval = 5;  // seconds: a server is not to be asked all the time

// Every key is written even after a failure; the first failure is reported.
void Keep(SaveResult& first, SaveResult next) {
    if (first && !next) first = std::move(next);
}
}  // namespace

std::string SettingsFilePath(const std::string& programPath) { return WithoutExtension(programPath) + ".ini"; }

BarSettings ReadSettings(const Profile& profile) {
    BarSettings s;
    s.autoHide = profile.GetInt("WINDOW", "hide", 0) != 0;
    s.edge = EdgeFromCode(profile.GetInt("WINDOW", "position", EdgeCode(Edge::kTop)));
    s.soundOn = profile.GetInt("SOUND", "sound", 0) != 0;
    s.soundFile = profile.GetString("SOUND", "fileName", "");
    if (s.soundFile.size() > kMaxFileName) s.soundFile.resize(kMaxFileName);
    s.notifyOn = profile.GetInt("SOUND", "notify", 1) != 0;
    // Files without the key (older ones too) follow the law as it stands.
    s.holidays = profile.GetInt("CALENDAR", "holidays", 1) == 0 ? 0 : 1;
    s.monitor = profile.GetString("WINDOW", "monitor", "");
    s.rokuyo = profile.GetInt("CALENDAR", "rokuyo", 0) != 0;
    s.sync.on = profile.GetInt("SYNC", "on", 0) != 0;
    s.sync.url = profile.GetString("SYNC", "url", "");
    s.sync.user = profile.GetString("SYNC", "user", "");
    s.sync.calendar = profile.GetString("SYNC", "calendar", "");
    s.sync.intervalSeconds = std::max(kMinSyncInterval, profile.GetInt("SYNC", "interval", s.sync.intervalSeconds));
    s.sync.pin = profile.GetString("SYNC", "pin", "");
    s.sync.allowHttp = profile.GetInt("SYNC", "allowHttp", 0) != 0;
    return s;
}

SaveResult WriteWindowSettings(Profile& profile, const BarSettings& s) {
    SaveResult r = profile.WriteInt("WINDOW", "position", EdgeCode(s.edge));
    Keep(r, profile.WriteInt("WINDOW", "hide", s.autoHide ? 1 : 0));
    return r;
}

SaveResult WriteAllSettings(Profile& profile, const BarSettings& s) {
    SaveResult r = WriteWindowSettings(profile, s);
    Keep(r, profile.WriteInt("SOUND", "sound", s.soundOn ? 1 : 0));
    Keep(r, profile.WriteString("SOUND", "fileName", s.soundFile));
    Keep(r, profile.WriteInt("SOUND", "notify", s.notifyOn ? 1 : 0));
    Keep(r, profile.WriteInt("CALENDAR", "holidays", s.holidays));
    Keep(r, profile.WriteInt("CALENDAR", "rokuyo", s.rokuyo ? 1 : 0));
    // Files of bars that never left the primary stay as they were.
    if (!s.monitor.empty() || !profile.GetString("WINDOW", "monitor", "").empty()) {
        Keep(r, profile.WriteString("WINDOW", "monitor", s.monitor));
    }
    // Nor do those of bars that never synced.
    if (s.sync != SyncSettings{} || !profile.GetString("SYNC", "url", "").empty()) {
        Keep(r, profile.WriteInt("SYNC", "on", s.sync.on ? 1 : 0));
        Keep(r, profile.WriteString("SYNC", "url", s.sync.url));
        Keep(r, profile.WriteString("SYNC", "user", s.sync.user));
        Keep(r, profile.WriteString("SYNC", "calendar", s.sync.calendar));
        Keep(r, profile.WriteInt("SYNC", "interval", s.sync.intervalSeconds));
        // Written once chosen, so that files without a choice stay as they were.
        if (!s.sync.pin.empty() || !profile.GetString("SYNC", "pin", "").empty())
            Keep(r, profile.WriteString("SYNC", "pin", s.sync.pin));
        if (s.sync.allowHttp || profile.GetInt("SYNC", "allowHttp", 0) != 0)
            Keep(r, profile.WriteInt("SYNC", "allowHttp", s.sync.allowHttp ? 1 : 0));
    }
    return r;
}

}  // namespace pebble
