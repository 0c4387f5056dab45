#pragma once
// libsndfile decodes, ALSA plays, on one worker thread of its own that starts
// with the first sound.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/sound/sound_player.hpp"

namespace pebble {

class AlsaSoundPlayer final : public SoundPlayer {
public:
    // device: an ALSA PCM name; "default" unless $PEBBLE_ALSA_DEVICE names another.
    explicit AlsaSoundPlayer(std::string device = DeviceFromEnvironment());
    ~AlsaSoundPlayer() override;  // cuts off the sound and joins the worker
    AlsaSoundPlayer(const AlsaSoundPlayer&) = delete;
    AlsaSoundPlayer& operator=(const AlsaSoundPlayer&) = delete;

    void PlayAsync(const std::string& path) override;
    void OnFailure(FailureReport report) override;
    // Blocks until every requested sound has ended or failed. For tests and shutdown.
    void WaitIdle();

    static std::string DeviceFromEnvironment();

private:
    void Run();
    // False, with the failure, when the sound could not be played.
    bool Play(const std::string& path, SoundFailure& failure);
    void Report(const SoundFailure& failure);
    bool Interrupted();

    const std::string device_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> next_;  // the request waiting for the worker
    bool busy_ = false;
    bool quit_ = false;
    std::mutex reportMutex_;  // held while a report runs, so OnFailure waits for it
    FailureReport report_;
    std::thread worker_;  // started by the first PlayAsync
};

}  // namespace pebble
