#pragma once
// Plays a .wav file without waiting for it. A missing or unplayable file and
// a missing audio device give silence, never a default sound; the failure is
// reported to whoever listens, so that the user can be told.
#include <functional>
#include <string>

namespace pebble {

enum class SoundFault {
    kNoLibraries,     // libsndfile or ALSA is not installed
    kUnreadableFile,  // missing, unreadable or not a sound file
    kNoDevice,        // the audio device cannot be opened or set up
    kDeviceFailed,    // the device failed while playing
};

struct SoundFailure {
    std::string path;  // as given to PlayAsync
    SoundFault fault = SoundFault::kUnreadableFile;
    std::string detail;  // the library's own words, may be empty

    bool operator==(const SoundFailure&) const = default;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // path: local file name in the file system's encoding (UTF-8). Returns at
    // once; a sound still playing is cut off by the new one. Empty path: silence.
    virtual void PlayAsync(const std::string& path) = 0;

    // `report` is called for each sound that cannot be played, on the
    // player's own thread; an empty function stops the reports. Returns once
    // no earlier report is still running, so the listener may then go away.
    using FailureReport = std::function<void(const SoundFailure&)>;
    virtual void OnFailure(FailureReport report) = 0;
};

}  // namespace pebble
