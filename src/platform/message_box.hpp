#pragma once
// Message boxes captioned with the program's title "pebbleCAL". Every message
// the user sees goes through this service, so tests can read the text and
// icon and answer.
#include <string>

class QWidget;

namespace pebble {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    std::string text;  // UTF-8
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool topMost = false;    // stays above every other window (the alarm box)
    bool defaultNo = false;  // Return and Enter answer No: for a question whose Yes deletes

    bool operator==(const MessageRequest&) const = default;
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Shows the box modally and returns the answer.
    virtual MessageAnswer Show(const MessageRequest& request) = 0;
    // Shows an OK box and returns at once: its own window, several at a time,
    // on top without taking the keyboard, closed only by a click or key in the
    // box itself. The alarm box, so that the ticks go on while it is open.
    virtual void Notify(const MessageRequest& request) = 0;

    MessageAnswer Show(std::string text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok) {
        return Show(MessageRequest{std::move(text), icon, buttons, false});
    }
};

inline constexpr const char* kAppTitle = "pebbleCAL";

// QMessageBox with the application title.
class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    MessageAnswer Show(const MessageRequest& request) override;
    void Notify(const MessageRequest& request) override;
    using MessageBox::Show;

private:
    QWidget* parent_;
};

}  // namespace pebble
