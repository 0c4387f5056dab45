#pragma once
// Plays a .wav file without waiting for it. A missing or unplayable file and
// a missing audio device give silence, never a default sound or an error.
#include <string>

namespace pebble {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // path: local file name in the file system's encoding (UTF-8). Returns at
    // once; a sound still playing is cut off by the new one. Empty path: silence.
    virtual void PlayAsync(const std::string& path) = 0;
};

}  // namespace pebble
