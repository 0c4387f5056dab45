#pragma once
// A click on a day cell: the schedule editor for that day of the shown month,
// and on OK the strip takes back the editor's colours, date and month; a
// month the editor saved before a cancel is read again.
#include "platform/services.hpp"
#include "ui/dialogs/edit_memo.hpp"

namespace pebble {

class CCalendarBar;

// True when the strip was updated, after OK or after a cancel that followed a
// save; the frame then rebuilds its alarm table.
bool RunDayCommand(CCalendarBar& strip, int day, const Services& services, const EditorRunner& run = {});

}  // namespace pebble
