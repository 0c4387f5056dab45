#pragma once
// The bar's Japanese UI font: one face, chosen once per process by
// fontconfig among the original face and the Linux gothic faces that stand
// in for it, which holds every character of the strip's own texts.
#include <QFont>
#include <QString>

namespace pebble {

// Every character the strip draws itself: captions, digits, weekday names.
inline constexpr const char* kStripCharacters = "X隠す←↑→設定0123456789/日月火水木金土";

struct BarFace {
    QString family;   // empty: no such face; Qt's default font serves
    bool holdsStrip;  // the face holds all of kStripCharacters
};
const BarFace& ChosenBarFace();

// For the dialogs' texts: other faces still stand in for characters the face
// lacks (a user's rare kanji).
inline QFont BarFont(qreal points) {
    QFont font;
    if (!ChosenBarFace().family.isEmpty()) font.setFamily(ChosenBarFace().family);
    font.setPointSizeF(points);
    return font;
}

// For the strip's own texts: when the face holds them all, no fallback faces
// are looked up at all.
inline QFont StripFont(qreal points) {
    QFont font = BarFont(points);
    if (ChosenBarFace().holdsStrip) font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace pebble
