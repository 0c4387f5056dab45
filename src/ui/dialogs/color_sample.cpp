#include "ui/dialogs/color_sample.hpp"

#include "ui/bar/bar_font.hpp"
#include "ui/dialogs/dialog_template.hpp"

namespace pebble {

ColorSample::ColorSample(QWidget& dialog, const char* objectName, const DialogRect& place) : CColorButton(&dialog) {
    setText(QStringLiteral("sample"));
    setObjectName(QString::fromUtf8(objectName));
    setFont(BarFont(9));
    setGeometry(PixelsOf(dialog.font(), place));
    m_bCustomText = true;
    show();
}

void ColorSample::Show(ColorRef back, ColorRef text) {
    m_crBack = back;
    m_crText = text;
    setEnabled(false);
    setEnabled(true);
    update();
}

}  // namespace pebble
