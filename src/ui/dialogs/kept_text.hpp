#pragma once
// Asked before typed text is stored in Shift_JIS.
#include <QStringList>

namespace pebble {

class MessageBox;

// True when every character of `texts` is kept, or the user agreed to
// store those that are not as "?"; false sends the user back to the text.
bool ConfirmKeptText(MessageBox& messages, const QStringList& texts);

}  // namespace pebble
