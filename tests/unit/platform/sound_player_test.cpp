/*
 * Checks AlsaSoundPlayer. PlayAsync hands a file to a worker thread, and WaitIdle blocks until
 * that work is done. Output goes to the ALSA device named at construction. Failures reach the
 * OnFailure listener from the worker thread, and ALSA is loaded only when the first sound plays.
 * Test sounds are written with libsndfile into a scratch directory, and ALSA's file plugin
 * captures the played samples in a file for comparison.
 */
#include "platform/sound/alsa_sound_player.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <dlfcn.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "support/scoped_dir.hpp"

namespace pebble {
namespace {

class AlsaSoundPlayerTest : public ::testing::Test {
protected:
    // Writes 8 kHz mono 16-bit PCM. The path is always alarm.wav, so each call replaces the last
    // file.
    std::string WriteWav(const std::vector<short>& samples) {
        const std::string path = dir_ + "/alarm.wav";
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr);
        sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
        return path;
    }
    // ALSA's file plugin: what is played lands in `out` as raw samples.
    std::string FileDevice(const std::string& out) { return "file:FILE='" + out + "',FORMAT=raw"; }

    test::ScopedDir scratch_{"pebble-sound"};
    const std::string dir_ = scratch_.Path();
};

TEST_F(AlsaSoundPlayerTest, PlaysTheWholeFileToTheDevice) {
    std::vector<short> samples(3000);
    // Values run from -9000 at i=0 to 11993 at i=2999, all inside short range and each distinct,
    // so a dropped or reordered sample would show.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(i * 7 - 9000);
    const std::string wav = WriteWav(samples);
    const std::string out = dir_ + "/played.raw";
    {
        AlsaSoundPlayer player(FileDevice(out));
        player.PlayAsync(wav);
        // The player is destroyed at the closing brace, before the output file is read.
        player.WaitIdle();
    }
    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 3000 samples at 2 bytes each give 6000 bytes: the raw output holds exactly the samples and
    // no header.
    ASSERT_EQ(bytes.size(), samples.size() * sizeof(short));
    EXPECT_EQ(std::memcmp(bytes.data(), samples.data(), bytes.size()), 0);
}

// Missing, empty or undecodable files and a missing device give silence and
// return; each failure but the empty name is reported, from the worker.
TEST_F(AlsaSoundPlayerTest, UnplayableInputIsSilentAndReported) {
    const std::string notWav = dir_ + "/notes.txt";
    std::ofstream(notWav) << "not a sound";
    const std::string out = dir_ + "/played.raw";
    std::vector<SoundFailure> reported;
    std::vector<std::thread::id> threads;
    // Each report is stored together with the id of the thread that delivered it, for the thread
    // check below.
    const auto listen = [&](AlsaSoundPlayer& player) {
        player.OnFailure([&](const SoundFailure& f) {
            reported.push_back(f);
            threads.push_back(std::this_thread::get_id());
        });
    };
    AlsaSoundPlayer player(FileDevice(out));
    listen(player);
    // Missing, empty and non-WAV names are tried in turn; the empty name is expected to produce no
    // report.
    for (const std::string& path : {dir_ + "/missing.wav", std::string(), notWav}) {
        player.PlayAsync(path);
        player.WaitIdle();
    }
    // The file plugin's output never appeared, so none of the three attempts reached the device.
    EXPECT_FALSE(std::filesystem::exists(out));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].path, dir_ + "/missing.wav");
    EXPECT_EQ(reported[1].path, notWav);
    for (const SoundFailure& f : reported) {
        EXPECT_EQ(f.fault, SoundFault::kUnreadableFile);
        EXPECT_FALSE(f.detail.empty());
    }

    // A name ALSA does not know is reported as kNoDevice instead of kUnreadableFile.
    AlsaSoundPlayer noDevice("pebble_no_such_device");
    listen(noDevice);
    const std::string wav = WriteWav(std::vector<short>(100));
    noDevice.PlayAsync(wav);
    noDevice.WaitIdle();
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[2].path, wav);
    EXPECT_EQ(reported[2].fault, SoundFault::kNoDevice);
    // Every report came from a thread other than the test's.
    for (const std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());

    // A listener gone hears nothing more.
    noDevice.OnFailure({});
    noDevice.PlayAsync(wav);
    noDevice.WaitIdle();
    EXPECT_EQ(reported.size(), 3u);
}

// ALSA is loaded with the first sound, not with the player (at start-up).
TEST_F(AlsaSoundPlayerTest, LoadsAlsaOnlyForTheFirstSound) {
    const auto alsaLoaded = [] {
        // RTLD_NOLOAD only finds a library already mapped and never loads one. dlclose drops the
        // reference this lookup added.
        void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr) dlclose(handle);
        return handle != nullptr;
    };
    // ALSA's "null" device throws the samples away.
    AlsaSoundPlayer player("null");
    EXPECT_FALSE(alsaLoaded());
    player.PlayAsync(WriteWav(std::vector<short>(100)));
    player.WaitIdle();
    EXPECT_TRUE(alsaLoaded());
}

TEST(SoundDevice, ChosenByEnvironment) {
    ::setenv("PEBBLE_ALSA_DEVICE", "null", 1);
    // PEBBLE_ALSA_DEVICE overrides the device; when it is unset, "default" is used.
    EXPECT_EQ(AlsaSoundPlayer::DeviceFromEnvironment(), "null");
    ::unsetenv("PEBBLE_ALSA_DEVICE");
    EXPECT_EQ(AlsaSoundPlayer::DeviceFromEnvironment(), "default");
}

}  // namespace
}  // namespace pebble
