#pragma once
// Puts a due alarm in the desktop's notification list as well, so that it
// follows the desktop's locked-screen and do-not-disturb rules.
#include <string>

namespace pebble {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Sends and returns at once; without a notification service nothing happens.
    virtual void Notify(const std::string& summary, const std::string& body) = 0;  // UTF-8
};

// org.freedesktop.Notifications on the session bus; the body is sent as
// plain text (its markup characters escaped).
class DBusDesktopNotifier final : public DesktopNotifier {
public:
    void Notify(const std::string& summary, const std::string& body) override;
};

}  // namespace pebble
