#include "ui/sjis_qstring.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(SjisQString, ConvertsBothWaysAndShowsAStrayByteAsAQuestionMark) {
    EXPECT_EQ(FromSjis("\x93\xfa\x96\x7b 1"), QStringLiteral("日本 1"));
    EXPECT_EQ(ToSjis(QStringLiteral("日本 1")), "\x93\xfa\x96\x7b 1");
    // A lead byte at the end carries no character.
    EXPECT_EQ(FromSjis("\x93\xfa\x81"), QStringLiteral("日?"));
    // A kept-byte stand-in of the files is no character of the widgets either.
    EXPECT_EQ(ToSjis(QString(QChar(0xF781))), "?");
}

}  // namespace
}  // namespace pebble
