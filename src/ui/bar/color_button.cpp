#include "ui/bar/color_button.hpp"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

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

    // With a sub-caption the caption centres in the face's part above it.
    const std::optional<SubCaptionPlace> sub = PlaceSubCaption(face);
    const int captionHeight = QFontMetrics(font()).height();
    const QRect captionFace =
        sub ? QRect(face.left(), sub->rect.top() - captionHeight, face.width(), captionHeight) : face;
    DrawCaption(painter, captionFace, ToQColor(TextKindColor(m_nTextKind)));
    if (m_bCustomText) DrawCaption(painter, captionFace, ToQColor(m_crText));
    if (sub) {
        painter.save();
        painter.setFont(sub->font);
        painter.setPen(ToQColor(m_bCustomText ? m_crText : TextKindColor(m_nTextKind)));
        painter.drawText(sub->rect.translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignHCenter | Qt::AlignTop,
                         sub->text);
        painter.restore();
    }
    DrawFocus(painter);
}

// On one line, or a character a line in a face too narrow for that; in type
// of three quarters of the caption's size, smaller in a narrow face down to
// half of it.
std::optional<CColorButton::SubCaptionPlace> CColorButton::PlaceSubCaption(const QRect& face) const {
    if (subCaption.isEmpty() || !isEnabled()) return std::nullopt;
    const int captionHeight = QFontMetrics(font()).height();
    QStringList characters;
    for (const QChar c : subCaption) characters << QString(c);
    for (const QStringList& lines : {QStringList{subCaption}, characters}) {
        qreal widest = 0;
        for (const QString& line : lines) widest = std::max(widest, QFontMetricsF(font()).horizontalAdvance(line));
        const qreal ratio = std::min(0.75, face.width() / widest);
        if (ratio < 0.5) continue;
        QFont small = font();
        if (small.pointSizeF() > 0) {
            small.setPointSizeF(small.pointSizeF() * ratio);
        } else {
            small.setPixelSize(std::max(1, static_cast<int>(small.pixelSize() * ratio)));
        }
        const QFontMetrics metrics(small);
        int width = 0;
        for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
        const int height = metrics.height() * static_cast<int>(lines.size());
        if (width > face.width() || captionHeight + height > face.height()) continue;
        // The caption and the sub-caption as one block in the middle of the face.
        const int top = face.top() + (face.height() - captionHeight - height) / 2;
        return SubCaptionPlace{{face.left(), top + captionHeight, face.width(), height}, small, lines.join('\n')};
    }
    return std::nullopt;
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
