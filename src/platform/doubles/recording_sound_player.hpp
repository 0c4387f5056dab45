#pragma once
#include <string>
#include <vector>

#include "platform/sound/sound_player.hpp"

namespace pebble {

// Test double: records the file names.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void PlayAsync(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

}  // namespace pebble
