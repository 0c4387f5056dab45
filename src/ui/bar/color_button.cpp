#include "ui/bar/color_button.hpp"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>

#include "core/bar_logic/cell_look.hpp"
#include "core/bar_logic/marks.hpp"

namespace pebble {

namespace {

QImage MarkImage(const MarkPattern& mark) {
    QImage image(mark.width, mark.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(mark.blockLeft, mark.blockTop, mark.blockWidth, mark.blockHeight, ToQColor(mark.block));
    return image;
}

// The two marks' tiles, drawn once rather than at every paint of a cell.
const QBrush& MarkBrush(const MarkPattern& mark) {
    static const QBrush schedule(MarkImage(kScheduleMark));
    static const QBrush memo(MarkImage(kMemoMark));
    return &mark == &kScheduleMark ? schedule : memo;
}

// ANDs the tile over the whole control, aligned with its top-left pixel.
void OverlayMark(QPainter& painter, const QRect& control, const MarkPattern& mark) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.setBrushOrigin(0, 0);
    painter.fillRect(control, MarkBrush(mark));
    painter.restore();
}

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QAbstractButton(parent) {}

void CColorButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void CColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pushed = isDown();
    QRect face = rect();

    const bool sunken = pushed && !m_bPlain;
    qDrawWinButton(&painter, face, palette(), sunken, nullptr);
    face.adjust(kEdge, kEdge, -kEdge, -kEdge);
    painter.fillRect(face, sunken ? QColor(224, 224, 224) : ToQColor(m_crBack));

    if (!m_bPlain) {
        if (m_bScheduleMark) OverlayMark(painter, rect(), kScheduleMark);
        if (m_bMemoMark) OverlayMark(painter, rect(), kMemoMark);
    }

    DrawCaption(painter, face, ToQColor(TextKindColor(m_nTextKind)));
    if (m_bCustomText) DrawCaption(painter, face, ToQColor(m_crText));
    DrawFocus(painter, face);
}

// Centred in the face, one pixel right and down while pressed (plain cells
// too). A disabled caption is embossed and takes "&" as a mnemonic prefix;
// an enabled one draws "&" literally.
void CColorButton::DrawCaption(QPainter& painter, const QRect& face, const QColor& color) const {
    const QString caption = text();
    if (caption.isEmpty()) return;
    const QFontMetrics fm(font());
    const int cx = fm.horizontalAdvance(caption);
    const int cy = fm.height();
    // Right and bottom edges exclusive, as the centre was always computed.
    int x = (face.left() + face.left() + face.width()) / 2 - cx / 2;
    int y = (face.top() + face.top() + face.height()) / 2 - cy / 2;
    if (isDown()) {
        ++x;
        ++y;
    }
    painter.save();
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(color);
        painter.drawText(QPoint(x, y + fm.ascent()), caption);
    } else {
        constexpr int kFlags =
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(QRect(x + 1, y + 1, cx, cy), kFlags, caption);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(QRect(x, y, cx, cy), kFlags, caption);
    }
    painter.restore();
}

// A black frame two pixels wide with a white line inside it, along the
// face: it shows on every cell colour, and scales with the bar. A dotted
// line one pixel wide was too faint to find.
void CColorButton::DrawFocus(QPainter& painter, const QRect& face) const {
    if (!hasFocus()) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRect outer = face.adjusted(-1, -1, 1, 1);
    const QRect inner = outer.adjusted(kFocusWidth, kFocusWidth, -kFocusWidth, -kFocusWidth);
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
    painter.fillRect(outer, Qt::black);
    painter.setClipRegion(QRegion(inner).subtracted(QRegion(inner.adjusted(1, 1, -1, -1))));
    painter.fillRect(inner, Qt::white);
    painter.restore();
}

}  // namespace pebble
