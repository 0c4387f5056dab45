/*
 * Opens libsndfile and ALSA with dlopen and fills a table of their function pointers through
 * dlsym. The first call to LoadSoundLibraries builds the table once, and every later call returns
 * the same pointer, or nullptr.
 */
#include "platform/sound/sound_libraries.hpp"

#include <dlfcn.h>

#include <optional>

namespace pebble {

namespace {

template <typename F>
bool Resolve(void* library, const char* name, F& out) {
    // dlsym gives a void*, and the cast turns it into the exact pointer type declared in
    // SoundLibraries; nullptr marks a missing symbol.
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

std::optional<SoundLibraries> Load() {
    // Sonames only: the loader's own search, as for a linked library.
    void* sndfile = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    // If either library cannot be opened, the result is nullopt; the && chain below stops at the
    // first symbol that is not found.
    if (sndfile == nullptr || alsa == nullptr) return std::nullopt;
    SoundLibraries l{};
    const bool all =
        Resolve(sndfile, "sf_open", l.sf_open) && Resolve(sndfile, "sf_close", l.sf_close) &&
        Resolve(sndfile, "sf_readf_short", l.sf_readf_short) && Resolve(sndfile, "sf_strerror", l.sf_strerror) &&
        Resolve(alsa, "snd_pcm_open", l.snd_pcm_open) && Resolve(alsa, "snd_pcm_close", l.snd_pcm_close) &&
        Resolve(alsa, "snd_pcm_set_params", l.snd_pcm_set_params) &&
        Resolve(alsa, "snd_pcm_writei", l.snd_pcm_writei) && Resolve(alsa, "snd_pcm_recover", l.snd_pcm_recover) &&
        Resolve(alsa, "snd_pcm_drop", l.snd_pcm_drop) && Resolve(alsa, "snd_pcm_drain", l.snd_pcm_drain) &&
        Resolve(alsa, "snd_strerror", l.snd_strerror);
    if (!all) return std::nullopt;
    return l;
}

}  // namespace

const SoundLibraries* LoadSoundLibraries() {
    // A function-local static is initialised once even when threads race, so a failed load is kept
    // as well: later calls return nullptr without trying again.
    static const std::optional<SoundLibraries> libraries = Load();
    return libraries ? &*libraries : nullptr;
}

}  // namespace pebble
