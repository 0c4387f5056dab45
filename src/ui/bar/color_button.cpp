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
    DrawFocus(painter);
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

// The control's 3-D edge turns solid black: a frame two pixels wide that
// shows on every cell colour, scales with the bar and leaves the caption
// alone (a dotted line inside the face was too faint to find).
void CColorButton::DrawFocus(QPainter& painter) const {
    if (!hasFocus()) return;
    painter.save();
    const QRect outer = rect();
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(outer.adjusted(kEdge, kEdge, -kEdge, -kEdge))));
    painter.fillRect(outer, Qt::black);
    painter.restore();
}

}  // namespace pebble
