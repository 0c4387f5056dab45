#pragma once
// The bar's Japanese UI font: the original face first, then the Linux
// gothic faces that stand in for it.
#include <QFont>

namespace pebble {

inline QFont BarFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    return font;
}

}  // namespace pebble
