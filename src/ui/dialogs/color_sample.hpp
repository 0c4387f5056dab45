#pragma once
// The "sample" button of the colour dialogs: a colour button showing the
// chosen background and text colours.
#include <QWidget>

#include "core/data/color_table.hpp"
#include "core/dialog_logic/dialog_units.hpp"
#include "ui/bar/color_button.hpp"

namespace pebble {

struct SampleColors {
    ColorRef back = 0;
    ColorRef text = 0;
};

class ColorSample final : public CColorButton {
public:
    // Placed on the dialog in dialog units, so that it covers no control
    // whatever the font.
    ColorSample(QWidget& dialog, const char* objectName, const DialogRect& place);

    void Show(SampleColors colors);
};

}  // namespace pebble
