#pragma once
// The bar's "設定" command: the settings sheet opened with the bar's values.
#include <optional>

#include "core/data/settings.hpp"
#include "ui/settings/settings_sheet.hpp"

namespace pebble {

// Puts the bar's values into the pages before the sheet is shown.
void HandIn(CPSheetConfig& sheet, const BarSettings& current);
// The values after OK: the sound, the holiday rules, the monitor, and the
// edge only when it differs from the one the edge page opened with.
BarSettings TakeBack(const CPSheetConfig& sheet, const BarSettings& current);

// Runs the sheet modally; the edited values after OK, nothing after Cancel.
// The sync page syncs through `sync`.
std::optional<BarSettings> EditSettings(const BarSettings& current, const Services& services, SyncRunner* sync);

}  // namespace pebble
