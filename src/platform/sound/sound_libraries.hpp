#pragma once
// libsndfile and ALSA, opened at the first sound instead of at start-up: an
// alarm may never ring, and loading them (with their codecs) costs start-up
// time and memory. Only the sound player includes this header.
#include <alsa/asoundlib.h>
#include <sndfile.h>

namespace pebble {

struct SoundLibraries {
    decltype(&::sf_open) sf_open;
    decltype(&::sf_close) sf_close;
    decltype(&::sf_readf_short) sf_readf_short;
    decltype(&::sf_strerror) sf_strerror;
    decltype(&::snd_pcm_open) snd_pcm_open;
    decltype(&::snd_pcm_close) snd_pcm_close;
    decltype(&::snd_pcm_set_params) snd_pcm_set_params;
    decltype(&::snd_pcm_writei) snd_pcm_writei;
    decltype(&::snd_pcm_recover) snd_pcm_recover;
    decltype(&::snd_pcm_drop) snd_pcm_drop;
    decltype(&::snd_pcm_drain) snd_pcm_drain;
    decltype(&::snd_strerror) snd_strerror;
};

// Opens both system libraries by their sonames on the first call (from any
// thread) and keeps them; nullptr when one of them or a function is missing.
const SoundLibraries* LoadSoundLibraries();

}  // namespace pebble
