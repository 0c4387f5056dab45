#pragma once
// Number fields take no input method: it would compose full-width digits, or
// swallow typed digits into a composition no one sees in an open list.
class QComboBox;

namespace pebble {

// Keeps input methods off in the combo box, its edit field and its list,
// however they answer for themselves (a line edit takes one whatever its
// WA_InputMethodEnabled says; a list view turns that back on at each move).
void KeepInputMethodOff(QComboBox& combo);

}  // namespace pebble
