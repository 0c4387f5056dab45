/*
 * Converts Shift_JIS bytes to and from QString, going through UTF-8 both ways.
 */
#include "ui/sjis_qstring.hpp"

#include "core/text/encoding.hpp"

namespace pebble {

QString FromSjis(std::string_view sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

std::string ToSjis(const QString& text) { return Utf8ToSjis(text.toStdString()); }

}  // namespace pebble
