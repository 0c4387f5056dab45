/*
 * Writes each message box's text to the log file, then passes the request to the wrapped box.
 * WithMessageLog picks between the wrapper and the plain box.
 */
#include "app/message_log.hpp"

#include <cstdlib>
#include <fstream>

namespace pebble {

void LoggingMessageBox::Log(const MessageRequest& request) const {
    // The stream is opened anew in append mode for each message, so earlier records stay and each
    // one is flushed when the stream closes.
    std::ofstream log(logPath_, std::ios::app | std::ios::binary);
    // One record per box, ended by a form feed: texts hold line breaks.
    log << request.text << '\f' << '\n';
}

MessageAnswer LoggingMessageBox::Show(const MessageRequest& request) {
    Log(request);
    return inner_.Show(request);
}

void LoggingMessageBox::Notify(const MessageRequest& request) {
    Log(request);
    inner_.Notify(request);
}

MessageBox& WithMessageLog(MessageBox& inner, std::unique_ptr<MessageBox>& holder) {
    const char* path = std::getenv("PEBBLE_MESSAGE_LOG");
    // An empty variable counts as unset.
    if (path == nullptr || *path == '\0') return inner;
    holder = std::make_unique<LoggingMessageBox>(inner, path);
    return *holder;
}

}  // namespace pebble
