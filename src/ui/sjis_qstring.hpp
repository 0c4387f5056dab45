#pragma once
// The model keeps Shift_JIS bytes and the widgets show QString: every
// conversion between the two goes through here. A byte that carries no
// character shows as "?".
#include <QString>
#include <string>
#include <string_view>

namespace pebble {

QString FromSjis(std::string_view sjis);
std::string ToSjis(const QString& text);

}  // namespace pebble
