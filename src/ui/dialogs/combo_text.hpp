#pragma once
// The dialogs' combo boxes hold Qt text while the model holds Shift_JIS bytes;
// these helpers give the combo boxes the platform's list behaviour (entries in
// insertion order, the prefix list search) on the model's text.
#include <QComboBox>
#include <optional>
#include <string>
#include <vector>

namespace pebble {

// Replaces the entries, in the given order, and leaves nothing selected.
void FillCombo(QComboBox& combo, const std::vector<std::string>& entries);

// Selects the entry equal to the text, else the one the list search finds;
// false, selection unchanged, when there is none or the text is empty.
bool SelectByListSearch(QComboBox& combo, const std::string& text);

// Text of the selected entry. In a combo box with an edit field the entry
// counts as selected only while the field still shows it.
std::optional<std::string> SelectedEntry(const QComboBox& combo);
std::string SelectedText(const QComboBox& combo);

// What the edit field shows (or the selected entry of a list without one).
std::string WindowText(const QComboBox& combo);

}  // namespace pebble
