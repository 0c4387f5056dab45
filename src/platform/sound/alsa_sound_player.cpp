#include "platform/sound/alsa_sound_player.hpp"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sound/sound_libraries.hpp"

namespace pebble {

namespace {

constexpr sf_count_t kChunkFrames = 1024;

}  // namespace

AlsaSoundPlayer::AlsaSoundPlayer(std::string device) : device_(std::move(device)) {}

AlsaSoundPlayer::~AlsaSoundPlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        next_.reset();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string AlsaSoundPlayer::DeviceFromEnvironment() {
    const char* device = std::getenv("PEBBLE_ALSA_DEVICE");
    return device != nullptr && *device != '\0' ? device : "default";
}

void AlsaSoundPlayer::PlayAsync(const std::string& path) {
    if (path.empty()) return;
    {
        std::lock_guard lock(mutex_);
        next_ = path;
    }
    // The worker (and with it the sound libraries) starts with the first sound.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_all();
}

void AlsaSoundPlayer::WaitIdle() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !next_ && !busy_; });
}

void AlsaSoundPlayer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || next_.has_value(); });
        if (quit_) return;
        const std::string path = std::move(*next_);
        next_.reset();
        busy_ = true;
        lock.unlock();
        Play(path);
        lock.lock();
        busy_ = false;
        wake_.notify_all();
    }
}

// A newer request or the end of the player cuts the sound off.
bool AlsaSoundPlayer::Interrupted() {
    std::lock_guard lock(mutex_);
    return quit_ || next_.has_value();
}

void AlsaSoundPlayer::Play(const std::string& path) {
    const SoundLibraries* l = LoadSoundLibraries();
    if (l == nullptr) return;  // no sound libraries on this system: silence
    SF_INFO info{};
    std::unique_ptr<SNDFILE, std::function<int(SNDFILE*)>> file(l->sf_open(path.c_str(), SFM_READ, &info), l->sf_close);
    if (!file || info.channels <= 0 || info.samplerate <= 0) return;

    snd_pcm_t* raw = nullptr;
    if (l->snd_pcm_open(&raw, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    std::unique_ptr<snd_pcm_t, std::function<int(snd_pcm_t*)>> pcm(raw, l->snd_pcm_close);
    if (l->snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                              static_cast<unsigned>(info.channels), static_cast<unsigned>(info.samplerate), 1,
                              500000) < 0) {
        return;
    }

    std::vector<short> buffer(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        if (Interrupted()) {
            l->snd_pcm_drop(pcm.get());
            return;
        }
        const sf_count_t frames = l->sf_readf_short(file.get(), buffer.data(), kChunkFrames);
        if (frames <= 0) break;
        const short* data = buffer.data();
        auto left = static_cast<snd_pcm_uframes_t>(frames);
        while (left > 0) {
            snd_pcm_sframes_t written = l->snd_pcm_writei(pcm.get(), data, left);
            if (written < 0) written = l->snd_pcm_recover(pcm.get(), static_cast<int>(written), 1);
            if (written < 0) return;  // the device is gone: silence
            left -= static_cast<snd_pcm_uframes_t>(written);
            data += written * info.channels;
        }
    }
    l->snd_pcm_drain(pcm.get());
}

}  // namespace pebble
