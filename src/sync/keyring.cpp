/*
 * Reaches the desktop's Secret Service through libsecret, opened at run time with dlopen so that
 * nothing links against it. Each call looks up its libsecret function by name through the one
 * shared Library. A missing library or symbol gives a null pointer and an error text instead of a
 * call. Lookups and stores both key the password by the "url" and "user" string attributes of
 * kSchema, and Consume turns any GError into text and frees it.
 */
#include "sync/keyring.hpp"

#include <dlfcn.h>

namespace pebble {

namespace {

// libsecret's public structures, as its header lays them out.
struct SchemaAttribute {
    const char* name;
    int type;  // SECRET_SCHEMA_ATTRIBUTE_STRING = 0
};
struct Schema {
    const char* name;
    int flags;  // SECRET_SCHEMA_NONE = 0
    SchemaAttribute attributes[32];
    int reserved;
    void* reserved1[7];
};
struct GErrorLike {
    unsigned domain;
    int code;
    char* message;
};

using LookupFn = char* (*)(const Schema*, void*, GErrorLike**, ...);
using StoreFn = int (*)(const Schema*, const char*, const char*, const char*, void*, GErrorLike**, ...);
using FreeFn = void (*)(char*);
using ErrorFreeFn = void (*)(GErrorLike*);

// The attribute list ends at the entry with a null name, which is how libsecret finds its end; the
// reserved fields are zeroed.
const Schema kSchema = {"org.pebblecal.PebbleCAL.Sync", 0, {{"url", 0}, {"user", 0}, {nullptr, 0}}, 0, {}};

struct Library {
    // Runs once, when the static in Secret is built; a null handle makes every Get return null.
    void* handle = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
    template <typename F>
    F Get(const char* name) const {
        return handle != nullptr ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    }
};

// Loaded once, on first use, and kept: GLib cannot be unloaded safely.
const Library& Secret() {
    static const Library library;
    return library;
}

// Takes ownership of the error: its message is copied out first, then g_error_free, looked up
// through the same handle, frees it; a null error gives the fallback text.
std::string Consume(GErrorLike* error) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "the keyring failed";
    if (auto free = Secret().Get<ErrorFreeFn>("g_error_free"); free != nullptr && error != nullptr) free(error);
    return text;
}

}  // namespace

KeyringAnswer LookUpPassword(const std::string& url, const std::string& user) {
    const auto lookup = Secret().Get<LookupFn>("secret_password_lookup_sync");
    const auto release = Secret().Get<FreeFn>("secret_password_free");
    if (lookup == nullptr || release == nullptr) return {std::nullopt, "no desktop keyring (libsecret) here"};
    GErrorLike* error = nullptr;
    // The attribute name/value pairs end with nullptr, as libsecret's variadic calls need.
    char* found = lookup(&kSchema, nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    if (error != nullptr) return {std::nullopt, Consume(error)};
    // No error and no password: the keyring answered but holds none, so the third field, none, is
    // set.
    if (found == nullptr) return {std::nullopt, "the keyring holds no password for " + user + " at " + url, true};
    // Copied before release frees libsecret's buffer.
    std::string password = found;
    release(found);
    return {password, {}};
}

std::string StorePassword(const std::string& url, const std::string& user, const std::string& password) {
    const auto store = Secret().Get<StoreFn>("secret_password_store_sync");
    if (store == nullptr) return "no desktop keyring (libsecret) here";
    GErrorLike* error = nullptr;
    const std::string label = "pebbleCAL sync " + user + " @ " + url;
    // Stored in the "default" collection; a zero return is failure, with its reason in error.
    if (store(&kSchema, "default", label.c_str(), password.c_str(), nullptr, &error, "url", url.c_str(), "user",
              user.c_str(), nullptr) == 0)
        return Consume(error);
    return {};
}

}  // namespace pebble
