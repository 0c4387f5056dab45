/*
 * Converts the texts to UTF-8 for the core check. An empty question means every character is kept
 * and returns true with no box; otherwise only the user's Yes returns true.
 */
#include "ui/dialogs/kept_text.hpp"

#include <string>
#include <vector>

#include "core/dialog_logic/unkept_text.hpp"
#include "platform/message_box.hpp"

namespace pebble {

bool ConfirmKeptText(MessageBox& messages, const QStringList& texts) {
    std::vector<std::string> utf8;
    for (const QString& text : texts) utf8.push_back(text.toStdString());
    const std::string question = UnkeptCharactersQuestion(utf8);
    return question.empty() ||
           messages.Show(question, MessageIcon::Warning, MessageButtons::YesNo) == MessageAnswer::Yes;
}

}  // namespace pebble
