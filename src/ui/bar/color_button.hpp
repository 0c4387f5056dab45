#pragma once
// The owner-drawn push button used for every cell and button of the strip and
// for the colour samples of the dialogs. Owners set the public fields and then
// have the control repainted (update(), or disable and enable it again).
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QHash>
#include <optional>

#include "core/calendar/date_info.hpp"
#include "core/data/color_table.hpp"

namespace pebble {

inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

class CColorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    DayState m_nTextKind = DayState::kWeekday;  // caption colour of the day's kind
    bool m_bPlain = false;                      // always raised, m_crBack fill, no marks
    bool m_bCustomText = false;                 // caption drawn in m_crText instead
    bool m_bLatched = false;                    // drawn pressed: a switch that is on
    bool m_bScheduleMark = false;               // blue corner mark
    bool m_bMemoMark = false;                   // red corner mark
    ColorRef m_crBack = Rgb(192, 192, 192);
    ColorRef m_crText = Rgb(0, 0, 0);
    // Small type under the caption (a day's 六曜), drawn only where the face
    // holds both one above the other; empty for none.
    QString subCaption;

    // The 3-D edge width in logical pixels: the classic 2, or 1 on a strip
    // too small for it.
    void SetEdgeWidth(int width);
    int EdgeWidth() const { return edge_; }

protected:
    // A double click needs no handler: QWidget turns it into a second press,
    // so it counts as two clicks.
    void paintEvent(QPaintEvent* event) override;
    // The right button on a cell does nothing, and in particular does not
    // reach the strip, whose background asks whether to quit.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawCaption(QPainter& painter, const QRect& face, const QColor& color) const;
    // Where the sub-caption goes under the caption, in which type and
    // lines; none when there is no sub-caption or no room for it.
    struct SubCaptionPlace {
        QRect rect;
        QFont font;
        QString text;
    };
    std::optional<SubCaptionPlace> PlaceSubCaption(const QRect& face) const;
    std::optional<SubCaptionPlace> MeasureSubCaption(const QRect& face) const;
    struct MeasuredSubCaption {
        QRect face;
        QFont font;
        QHash<QString, std::optional<SubCaptionPlace>> places;
    };
    mutable MeasuredSubCaption placed_;
    void DrawFocus(QPainter& painter) const;

    int edge_ = 2;
};

}  // namespace pebble
