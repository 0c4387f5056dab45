#pragma once
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/sound_player.hpp"

namespace pebble {

// Test double: records the file names; with `fault` set, every sound fails
// and is reported from another thread, as the real player's worker does.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void PlayAsync(const std::string& path) override {
        played.push_back(path);
        if (!fault || !report_) return;
        std::thread([this, failure = SoundFailure{path, *fault, "test"}] { report_(failure); }).join();
    }
    void OnFailure(FailureReport report) override { report_ = std::move(report); }

    std::vector<std::string> played;
    std::optional<SoundFault> fault;

private:
    FailureReport report_;
};

}  // namespace pebble
