#pragma once
// A click on a day cell: the schedule editor for that day of the shown month,
// and on OK the strip takes back the editor's colours, date and month.
#include <functional>

#include "platform/services.hpp"

namespace pebble {

class CCalendarBar;
class CEditMemo;

// Runs the editor modally; tests drive it instead.
using EditorRunner = std::function<int(CEditMemo&)>;

// True when the editor ended with OK and the strip was updated; the frame
// then rebuilds its alarm table.
bool RunDayCommand(CCalendarBar& strip, int day, const Services& services, const EditorRunner& run = {});

}  // namespace pebble
