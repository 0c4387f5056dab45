/*
 * Plays sound files on a single worker thread that starts with the first request. It decodes with
 * libsndfile and writes to an ALSA PCM device, both reached through LoadSoundLibraries. PlayAsync
 * only stores the path in the one-slot `next_` under `mutex_` and wakes the worker. A newer
 * request therefore replaces a pending one and cuts off the sound that is playing. Failures are
 * reported from the worker thread through the callback set by OnFailure, which has its own mutex.
 * WaitIdle and the destructor share the condition variable with the worker, to wait for it or to
 * stop it.
 */
#include "platform/sound/alsa_sound_player.hpp"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sound/sound_libraries.hpp"

namespace pebble {

namespace {

// Frames per read and write; the buffer holds this many frames times the channel count.
constexpr sf_count_t kChunkFrames = 1024;

}  // namespace

AlsaSoundPlayer::AlsaSoundPlayer(std::string device) : device_(std::move(device)) {}

AlsaSoundPlayer::~AlsaSoundPlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // A pending path is discarded rather than played.
        next_.reset();
    }
    wake_.notify_all();
    // Joining waits until the worker sees quit_ at its next chunk or wait and returns, so the
    // thread does not outlive `this`.
    if (worker_.joinable()) worker_.join();
}

std::string AlsaSoundPlayer::DeviceFromEnvironment() {
    const char* device = std::getenv("PEBBLE_ALSA_DEVICE");
    return device != nullptr && *device != '\0' ? device : "default";
}

void AlsaSoundPlayer::PlayAsync(const std::string& path) {
    // An empty path is ignored before any worker exists, so it never starts a thread.
    if (path.empty()) return;
    {
        std::lock_guard lock(mutex_);
        next_ = path;
    }
    // The worker (and with it the sound libraries) starts with the first sound.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_all();
}

void AlsaSoundPlayer::OnFailure(FailureReport report) {
    std::lock_guard lock(reportMutex_);
    report_ = std::move(report);
}

void AlsaSoundPlayer::Report(const SoundFailure& failure) {
    std::lock_guard lock(reportMutex_);
    // Holding reportMutex_ during the callback keeps OnFailure from replacing the callback while
    // it runs.
    if (report_) report_(failure);
}

void AlsaSoundPlayer::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Returns once no path is pending and the worker is not playing. busy_ covers the time after
    // the worker has taken the path out of next_.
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
        // The lock is released while the sound plays, so PlayAsync and Interrupted can take it.
        lock.unlock();
        if (SoundFailure failure{path, {}, {}}; !Play(path, failure)) Report(failure);
        lock.lock();
        busy_ = false;
        // Wakes WaitIdle now that busy_ is false.
        wake_.notify_all();
    }
}

// A newer request or the end of the player cuts the sound off.
bool AlsaSoundPlayer::Interrupted() {
    // Polled once per chunk, so a cut-off takes effect at the next chunk boundary.
    std::lock_guard lock(mutex_);
    return quit_ || next_.has_value();
}

bool AlsaSoundPlayer::Play(const std::string& path, SoundFailure& failure) {
    const auto fail = [&failure](SoundFault fault, const char* detail) {
        failure.fault = fault;
        failure.detail = detail != nullptr ? detail : "";
        return false;
    };
    const SoundLibraries* l = LoadSoundLibraries();
    // The detail names the libraries that were looked for.
    if (l == nullptr) return fail(SoundFault::kNoLibraries, "libsndfile.so.1, libasound.so.2");
    SF_INFO info{};
    // The deleters close the file and the device on every return path, including the failures.
    std::unique_ptr<SNDFILE, std::function<int(SNDFILE*)>> file(l->sf_open(path.c_str(), SFM_READ, &info), l->sf_close);
    // With a null handle, sf_strerror reports the error of the open that failed.
    if (!file) return fail(SoundFault::kUnreadableFile, l->sf_strerror(nullptr));
    if (info.channels <= 0 || info.samplerate <= 0) return fail(SoundFault::kUnreadableFile, nullptr);

    snd_pcm_t* raw = nullptr;
    if (const int e = l->snd_pcm_open(&raw, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0); e < 0)
        return fail(SoundFault::kNoDevice, l->snd_strerror(e));
    std::unique_ptr<snd_pcm_t, std::function<int(snd_pcm_t*)>> pcm(raw, l->snd_pcm_close);
    // Asks for interleaved 16-bit samples at the file's own channel count and rate, with software
    // resampling allowed (1) and a latency of 500000 microseconds.
    if (const int e = l->snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                            static_cast<unsigned>(info.channels),
                                            static_cast<unsigned>(info.samplerate), 1, 500000);
        e < 0) {
        return fail(SoundFault::kNoDevice, l->snd_strerror(e));
    }

    std::vector<short> buffer(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        if (Interrupted()) {
            l->snd_pcm_drop(pcm.get());
            return true;
        }
        // sf_readf_short converts any readable format to 16-bit samples; a count of 0 or less ends
        // the file.
        const sf_count_t frames = l->sf_readf_short(file.get(), buffer.data(), kChunkFrames);
        if (frames <= 0) break;
        const short* data = buffer.data();
        auto left = static_cast<snd_pcm_uframes_t>(frames);
        while (left > 0) {
            snd_pcm_sframes_t written = l->snd_pcm_writei(pcm.get(), data, left);
            // snd_pcm_recover is asked to recover silently (the 1). A result of 0 means no frames
            // were written, and the loop writes again.
            if (written < 0) written = l->snd_pcm_recover(pcm.get(), static_cast<int>(written), 1);
            if (written < 0) return fail(SoundFault::kDeviceFailed, l->snd_strerror(static_cast<int>(written)));
            left -= static_cast<snd_pcm_uframes_t>(written);
            // Advances by the written frames times the channel count, because the buffer is
            // interleaved. Example: 300 of 1024 stereo frames written moves data by 600 shorts and
            // leaves 724 frames.
            data += written * info.channels;
        }
    }
    // Drain blocks until the queued audio has played, before the deleter closes the device.
    l->snd_pcm_drain(pcm.get());
    return true;
}

}  // namespace pebble
