#pragma once
// The sync password in the desktop's keyring (Secret Service), through
// libsecret loaded only when a password is asked for: the programs do not
// link it, and a machine without it still syncs with --password-command.
#include <optional>
#include <string>

namespace pebble {

struct KeyringAnswer {
    std::optional<std::string> password;
    std::string error;  // UTF-8, when there is none
    bool none = false;  // the keyring answered, and holds none
};

// The password kept for this server address and user.
KeyringAnswer LookUpPassword(const std::string& url, const std::string& user);
// Keeps it; empty when done, else why not.
std::string StorePassword(const std::string& url, const std::string& user, const std::string& password);

}  // namespace pebble
