/*
 * Passes text between combo boxes and Shift_JIS model strings, FromSjis on the way in and ToSjis
 * on the way out, with the platform list's selection rules.
 */
#include "ui/dialogs/combo_text.hpp"

#include "core/text/list_search.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

void FillCombo(QComboBox& combo, const std::vector<std::string>& entries) {
    combo.clear();
    for (const std::string& e : entries) combo.addItem(FromSjis(e));
    // Qt selects the first entry added to an empty box; the platform does not.
    combo.setCurrentIndex(-1);
}

bool SelectByListSearch(QComboBox& combo, const std::string& text) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(combo.count()));
    // The search runs on the entries converted back to Shift_JIS, so it compares in the model's
    // bytes.
    for (int i = 0; i < combo.count(); ++i) entries.push_back(ToSjis(combo.itemText(i)));
    const int found = FindListEntry(entries, text);
    if (found < 0) return false;
    combo.setCurrentIndex(found);
    return true;
}

std::optional<std::string> SelectedEntry(const QComboBox& combo) {
    const int index = combo.currentIndex();
    if (index < 0) return std::nullopt;
    // Typing leaves currentIndex on the old entry: with entry "red" and the field showing "reds",
    // nothing counts as selected.
    if (combo.isEditable() && combo.currentText() != combo.itemText(index)) return std::nullopt;
    return ToSjis(combo.itemText(index));
}

// No selection becomes an empty string, just like an empty entry.
std::string SelectedText(const QComboBox& combo) { return SelectedEntry(combo).value_or(std::string()); }

// In an editable box this is the typed text, even when no entry matches it.
std::string WindowText(const QComboBox& combo) { return ToSjis(combo.currentText()); }

}  // namespace pebble
