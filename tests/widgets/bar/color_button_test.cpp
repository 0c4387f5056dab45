#include "ui/bar/color_button.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "support/widget_fixture.hpp"

namespace pebble {
namespace {

using test::Contains;
using test::Grab;

const QColor kGrey(192, 192, 192);

class ColorButtonTest : public ::testing::Test {
protected:
    ColorButtonTest() {
        button.setPalette(test::ClassicPalette());
        QFont font("IPAPGothic");
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias);  // pure caption colours
        button.setFont(font);
        button.resize(100, 40);
    }
    // Pixels of the face that differ from its fill: where the caption went.
    QRect CaptionBox(const QImage& image, QColor fill) const {
        QRect box;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (image.pixelColor(x, y) != fill) box |= QRect(x, y, 1, 1);
        return box;
    }
    CColorButton button;
};

TEST_F(ColorButtonTest, RaisedFaceInBackColourPushedFaceLightGrey) {
    button.m_crBack = Rgb(10, 200, 30);
    QImage up = Grab(button);
    EXPECT_EQ(up.pixelColor(0, 0), QColor(255, 255, 255));  // raised: light outer top-left
    EXPECT_EQ(up.pixelColor(99, 39), QColor(0, 0, 0));      // shadow outer bottom-right
    EXPECT_EQ(up.pixelColor(2, 2), QColor(10, 200, 30));
    EXPECT_EQ(up.pixelColor(97, 37), QColor(10, 200, 30));

    button.setDown(true);
    QImage down = Grab(button);
    EXPECT_EQ(down.pixelColor(0, 0), QColor(0, 0, 0));  // sunken frame
    EXPECT_EQ(down.pixelColor(2, 2), QColor(224, 224, 224));
    EXPECT_EQ(down.pixelColor(97, 37), QColor(224, 224, 224));
}

TEST_F(ColorButtonTest, MarksAreAndedAtTheirPixelsAndRepeat) {
    button.m_bScheduleMark = true;
    button.m_bMemoMark = true;
    const QImage image = Grab(button);
    for (int y = 1; y <= 4; ++y) {
        for (int x = 1; x <= 3; ++x) EXPECT_EQ(image.pixelColor(x, y), QColor(192, 0, 0)) << x << "," << y;
        for (int x = 4; x <= 6; ++x) EXPECT_EQ(image.pixelColor(x, y), QColor(0, 0, 192)) << x << "," << y;
    }
    EXPECT_EQ(image.pixelColor(7, 2), kGrey);
    EXPECT_EQ(image.pixelColor(3, 5), kGrey);
    EXPECT_EQ(image.pixelColor(0, 1), QColor(255, 255, 255));   // white tile pixels keep the frame
    EXPECT_EQ(image.pixelColor(86 + 5, 2), QColor(0, 0, 192));  // the blue tile repeats every 86
    EXPECT_EQ(image.pixelColor(63 + 2, 2), QColor(192, 0, 0));  // the red one every 63
    EXPECT_EQ(image.pixelColor(5, 30 + 2), QColor(0, 0, 192));  // and every 30 rows

    // Pressed, the marks lie over the grey fill.
    button.setDown(true);
    EXPECT_EQ(Grab(button).pixelColor(5, 2), QColor(0, 0, 224));
}

TEST_F(ColorButtonTest, PlainCellStaysRaisedWithoutMarks) {
    button.m_bPlain = true;
    button.m_bScheduleMark = true;
    button.m_bMemoMark = true;
    button.m_crBack = Rgb(255, 255, 153);
    button.setDown(true);
    const QImage image = Grab(button);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 153));
    EXPECT_EQ(image.pixelColor(5, 2), QColor(255, 255, 153));
    EXPECT_EQ(CaptionBox(image, QColor(255, 255, 153)), QRect());  // empty caption: no text
}

TEST_F(ColorButtonTest, CaptionShiftsOnePixelWhenPressed) {
    button.m_bPlain = true;  // same face up and down
    button.setText("28");
    const QRect up = CaptionBox(Grab(button), kGrey);
    button.setDown(true);
    const QRect down = CaptionBox(Grab(button), kGrey);
    ASSERT_FALSE(up.isEmpty());
    EXPECT_EQ(down, up.translated(1, 1));
}

TEST_F(ColorButtonTest, CaptionColourByKindAndCustomColour) {
    struct Case {
        DayState kind;
        QColor expected;
    };
    const Case cases[] = {{DayState::kWeekday, Qt::black},
                          {DayState::kSaturday, QColor(0, 0, 255)},
                          {DayState::kSunday, QColor(255, 0, 0)},
                          {DayState::kHoliday, QColor(255, 0, 255)}};
    button.setText("88");
    const QRect inner(2, 2, 96, 36);
    for (const Case& c : cases) {
        button.m_nTextKind = c.kind;
        EXPECT_TRUE(Contains(Grab(button), inner, c.expected)) << static_cast<int>(c.kind);
    }
    // The custom colour covers the kind colour.
    button.m_nTextKind = DayState::kSunday;
    button.m_bCustomText = true;
    button.m_crText = Rgb(0, 128, 0);
    const QImage custom = Grab(button);
    EXPECT_TRUE(Contains(custom, inner, QColor(0, 128, 0)));
    EXPECT_FALSE(Contains(custom, inner, QColor(255, 0, 0)));
}

// A cell tall enough for both draws the sub-caption in the caption's colour
// under the caption, which moves up clear of it; a cell without room draws
// the caption alone, as without one.
TEST_F(ColorButtonTest, SubCaptionUnderTheCaptionOnlyWhereTheCellHasRoom) {
    button.m_bPlain = true;
    button.setText("28");
    button.m_nTextKind = DayState::kSunday;
    const QImage before = Grab(button);
    button.subCaption = QStringLiteral("大安");
    const QImage tall = Grab(button);
    const QRect number = CaptionBox(before, kGrey);
    const QRect both = CaptionBox(tall, kGrey);
    EXPECT_GT(both.height(), number.height() + 4);
    EXPECT_LT(both.top(), number.top());  // the number moved up
    // No pixel of another colour than the face and the caption's red.
    for (int y = 2; y < tall.height() - 2; ++y)
        for (int x = 2; x < tall.width() - 2; ++x)
            ASSERT_TRUE(tall.pixelColor(x, y) == kGrey || tall.pixelColor(x, y) == QColor(255, 0, 0)) << x << ',' << y;

    button.resize(100, 18);  // a horizontal bar's flat cell
    const QImage flat = Grab(button);
    button.subCaption.clear();
    EXPECT_EQ(flat, Grab(button));
    // A tall narrow cell (a vertical bar's) stacks it a character a line.
    button.resize(14, 48);
    button.subCaption = QStringLiteral("大安");
    const QRect stacked = CaptionBox(Grab(button), kGrey);
    button.subCaption.clear();
    EXPECT_GT(stacked.height(), 2 * CaptionBox(Grab(button), kGrey).height());
    button.resize(14, 24);  // too small either way
    button.subCaption = QStringLiteral("大安");
    const QImage small = Grab(button);
    button.subCaption.clear();
    EXPECT_EQ(small, Grab(button));
}

TEST_F(ColorButtonTest, DisabledCaptionIsEmbossedInBothPasses) {
    button.setText("31");
    button.m_nTextKind = DayState::kSunday;
    button.m_bCustomText = true;
    button.m_crText = Rgb(0, 128, 0);
    button.m_bScheduleMark = true;
    button.setEnabled(false);
    const QImage image = Grab(button);
    const QRect inner(8, 6, 88, 30);  // clear of the mark
    EXPECT_TRUE(Contains(image, inner, QColor(128, 128, 128)));
    EXPECT_TRUE(Contains(image, inner, QColor(255, 255, 255)));
    EXPECT_FALSE(Contains(image, inner, QColor(255, 0, 0)));
    EXPECT_FALSE(Contains(image, inner, QColor(0, 128, 0)));
    EXPECT_EQ(image.pixelColor(5, 2), QColor(0, 0, 192));  // marks and face stay
}

TEST_F(ColorButtonTest, AmpersandIsAMnemonicOnlyWhenDisabled) {
    button.m_bPlain = true;
    button.setText("&A");
    const QRect literal = CaptionBox(Grab(button), kGrey);  // "&" drawn as a glyph
    button.setEnabled(false);
    const QRect mnemonic = CaptionBox(Grab(button), kGrey);  // "A" underlined
    button.setText("A");
    const QRect plainA = CaptionBox(Grab(button), kGrey);
    EXPECT_LT(mnemonic.width(), literal.width());
    EXPECT_GT(mnemonic.bottom(), plainA.bottom());
}

TEST_F(ColorButtonTest, DoubleClickCountsAsTwoClicks) {
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    const QPointF at(10, 10);
    const auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, at, button.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicked.count(), 2);
}

// The focus turns the whole 3-D edge solid black, two pixels wide, and
// leaves the face and caption as they were.
TEST_F(ColorButtonTest, FocusBlackensTheEdgeAndSparesTheCaption) {
    button.setText(QStringLiteral("17"));
    button.m_crBack = Rgb(255, 255, 153);
    const QImage plain = Grab(button);
    button.show();
    button.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    const QImage focused = Grab(button);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(99, 39), QPoint(98, 20), QPoint(50, 1)})
        EXPECT_EQ(focused.pixelColor(p), QColor(0, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(focused.copy(2, 2, 96, 36), plain.copy(2, 2, 96, 36));
}

}  // namespace
}  // namespace pebble
