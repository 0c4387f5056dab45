#pragma once
// Dialog templates as tables: one row per control with its id, kind, text and
// place in dialog units. ApplyTemplate creates the controls on a dialog (or a
// property page) and converts the places to pixels from the template font's
// metrics, as the original platform does.
#include <QFont>
#include <QSize>
#include <QWidget>
#include <map>
#include <span>

#include "core/dialog_logic/dialog_units.hpp"

namespace pebble {

enum class ItemKind {
    Label,
    GroupBox,
    EtchedLine,  // horizontal etched line
    PushButton,
    DefaultPushButton,
    CheckBox,          // automatic check box
    PushLikeCheckBox,  // automatic check box drawn as a push button
    RadioButton,       // automatic radio button
    Edit,
    ReadOnlyEdit,
    MultiLineEdit,  // keeps Enter, scrolls
    DropDownList,   // combo box without edit field
    DropDownCombo,  // combo box with edit field
    ListView,       // report view with columns
    ListBox,        // single-selection list of texts
    Icon,           // the application's icon
};

// Id of items the code never addresses (labels, group boxes, lines).
inline constexpr int kStaticId = -1;

struct DialogItem {
    int id;
    ItemKind kind;
    const char* text;  // UTF-8
    DialogRect place;  // dialog units; for a combo box the height includes its drop-down list
    bool hidden = false;
};

// A control's name for assistive technology. A label of the template with
// the same text stands for the control (its buddy); a control without one,
// or beside a symbol, is named all the same.
struct ItemName {
    int id;
    const char* name;  // UTF-8
};

struct DialogTemplate {
    const char* caption;  // UTF-8
    const char* fontFace;
    // Every control's place is in dialog units, which scale with this font:
    // the pages keep the 8 and 9 pt their layouts were drawn for, so a
    // bigger font would grow the dialog rather than crowd its controls.
    int fontPoints;
    int width;  // client size in dialog units
    int height;
    std::span<const DialogItem> items;
    std::span<const ItemName> names = {};
};

// Room a host's window takes around its client area: a dialog's title bar
// and frame, or a sheet's tabs and buttons as well.
inline constexpr QSize kDialogChrome{16, 40};
inline constexpr QSize kSheetChrome{40, 110};

// The template's font and its base units on this display. On a screen whose
// work area is smaller than the template (a high scale, a small screen) the
// font is smaller, so that the whole host and its buttons stay on the screen.
QFont TemplateFont(const DialogTemplate& tmpl, QSize chrome = kDialogChrome);
// The template's font at the largest size, down from its own, at which the
// template fits `room` (never below 5 points).
QFont FitTemplateFont(const DialogTemplate& tmpl, QSize room);
DialogBaseUnits BaseUnitsOf(const QFont& font);

// A place in dialog units as pixels for a host that carries the template font.
QRect PixelsOf(const QFont& font, const DialogRect& place);

// Modal dialogs get a caption and a close box, but nothing to minimise or
// maximise.
void SetDialogFrame(QWidget& dialog);

// The controls of one applied template, by id.
class DialogControls {
public:
    void Add(int id, QWidget* widget) { byId_[id] = widget; }
    // The control of an id the template holds, as the kind the caller knows it is.
    template <class T>
    T* Get(int id) const {
        return qobject_cast<T*>(byId_.at(id));
    }

private:
    std::map<int, QWidget*> byId_;
};

// Creates every item as a child of `host`, sets the host's font and fixes its
// client size; sets the caption as window title. Items stand in table order,
// group boxes and lines behind the others.
DialogControls ApplyTemplate(QWidget& host, const DialogTemplate& tmpl, QSize chrome = kDialogChrome);
// The same in a given font (one FitTemplateFont chose for some screen).
DialogControls ApplyTemplate(QWidget& host, const DialogTemplate& tmpl, const QFont& font);

}  // namespace pebble
