/*
 * Appends each summary and body pair to `sent` in call order and never fails, so tests can check
 * what would have reached the desktop.
 */
#pragma once
// Test double: records every notification.
#include <string>
#include <utility>
#include <vector>

#include "platform/notify/desktop_notifier.hpp"

namespace pebble {

class RecordingNotifier final : public DesktopNotifier {
public:
    void Notify(const std::string& summary, const std::string& body) override { sent.emplace_back(summary, body); }
    std::vector<std::pair<std::string, std::string>> sent;
};

}  // namespace pebble
