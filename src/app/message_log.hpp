#pragma once
// Appends the text of every message box to a file before it is shown, so
// that end-to-end tests can read what the bar said. Off unless
// $PEBBLE_MESSAGE_LOG names the file.
#include <memory>
#include <string>

#include "platform/message_box.hpp"

namespace pebble {

class LoggingMessageBox final : public MessageBox {
public:
    LoggingMessageBox(MessageBox& inner, std::string logPath) : inner_(inner), logPath_(std::move(logPath)) {}
    MessageAnswer Show(const MessageRequest& request) override;
    void Notify(const MessageRequest& request) override;
    using MessageBox::Show;

private:
    void Log(const MessageRequest& request) const;

    MessageBox& inner_;
    std::string logPath_;
};

// `inner` itself, or a logging wrapper around it when the variable is set.
MessageBox& WithMessageLog(MessageBox& inner, std::unique_ptr<MessageBox>& holder);

}  // namespace pebble
