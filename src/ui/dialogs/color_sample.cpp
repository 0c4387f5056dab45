/*
 * Places the sample on the dialog in dialog units and repaints it in the colours Show is given.
 */
#include "ui/dialogs/color_sample.hpp"

#include "ui/bar/bar_font.hpp"
#include "ui/dialogs/dialog_template.hpp"

namespace pebble {

ColorSample::ColorSample(QWidget& dialog, const char* objectName, const DialogRect& place) : CColorButton(&dialog) {
    setText(QStringLiteral("sample"));
    setObjectName(QString::fromUtf8(objectName));
    setFont(BarFont(9));
    // The place is measured in the dialog's font, not the sample's own bar font.
    setGeometry(PixelsOf(dialog.font(), place));
    m_bCustomText = true;
    show();
}

void ColorSample::Show(SampleColors colors) {
    m_crBack = colors.back;
    m_crText = colors.text;
    // Disabling and enabling again, then update(), is the repaint the colour button asks of its
    // owners.
    setEnabled(false);
    setEnabled(true);
    update();
}

}  // namespace pebble
