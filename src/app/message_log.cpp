#include "app/message_log.hpp"

#include <cstdlib>
#include <fstream>

namespace pebble {

MessageAnswer LoggingMessageBox::Show(const MessageRequest& request) {
    {
        std::ofstream log(logPath_, std::ios::app | std::ios::binary);
        // One record per box, ended by a form feed: texts hold line breaks.
        log << request.text << '\f' << '\n';
    }
    return inner_.Show(request);
}

MessageBox& WithMessageLog(MessageBox& inner, std::unique_ptr<MessageBox>& holder) {
    const char* path = std::getenv("PEBBLE_MESSAGE_LOG");
    if (path == nullptr || *path == '\0') return inner;
    holder = std::make_unique<LoggingMessageBox>(inner, path);
    return *holder;
}

}  // namespace pebble
