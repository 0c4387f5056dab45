#pragma once
#include <deque>
#include <vector>

#include "platform/message_box.hpp"

namespace pebble {

// Test double: records every box and answers from a script (Ok or Yes by default).
class RecordingMessageBox final : public MessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override {
        shown.push_back(request);
        if (answers.empty()) return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Notify(const MessageRequest& request) override { shown.push_back(request); }
    using MessageBox::Show;

    std::vector<MessageRequest> shown;
    std::deque<MessageAnswer> answers;
};

}  // namespace pebble
