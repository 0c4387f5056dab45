#include "ui/dialogs/day_command.hpp"

#include "core/dialog_logic/color_names.hpp"
#include "ui/bar/calendar_bar.hpp"

namespace pebble {

bool RunDayCommand(CCalendarBar& strip, int day, const Services& services, const EditorRunner& run) {
    const DateInfo& edited = strip.EditDay(day);
    const StripModel& model = strip.Model();
    const EditorStart start{model.Colors(), model.Today(), edited, DefaultBackgroundName(edited, model.Today()),
                            DefaultTextName(edited)};
    const EditorResult result = EditSchedule(services, model.Holidays(), start, run);
    // Colours the editor wrote to the colour file belong to the strip's table
    // even when the editor is cancelled: the next write of the file starts
    // from that table and would drop them.
    if (result.configuredColors) strip.TakeColors(*result.configuredColors);
    if (!result.accepted) {
        // What "更新" wrote before a cancel is in the file: the strip reads
        // its month again, and the frame rebuilds the alarms from it.
        if (!result.wroteMonth) return false;
        strip.MonthCommand(MonthStep::kShown);
        return true;
    }
    strip.TakeEditorResult(result.colors, result.date, result.month);
    return true;
}

}  // namespace pebble
