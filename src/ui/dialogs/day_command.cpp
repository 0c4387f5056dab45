#include "ui/dialogs/day_command.hpp"

#include "core/dialog_logic/color_names.hpp"
#include "ui/bar/calendar_bar.hpp"
#include "ui/dialogs/edit_memo.hpp"

namespace pebble {

bool RunDayCommand(CCalendarBar& strip, int day, const Services& services, const EditorRunner& run) {
    const DateInfo& edited = strip.EditDay(day);
    const StripModel& model = strip.Model();

    CEditMemo editor(services, model.Holidays());
    editor.m_buttonColors = model.Colors().buttonColors;
    editor.m_fontColors = model.Colors().fontColors;
    editor.m_todayInfo = model.Today();
    editor.m_dateInfo = edited;
    editor.m_bgName = DefaultBackgroundName(edited, model.Today());
    editor.m_textName = DefaultTextName(edited);
    const int result = run ? run(editor) : editor.DoModal();
    // Colours the editor wrote to the colour file belong to the strip's table
    // even when the editor is cancelled: the next write of the file starts
    // from that table and would drop them.
    if (editor.m_configuredColors) strip.TakeColors(*editor.m_configuredColors);
    if (result != QDialog::Accepted) {
        // What "更新" wrote before a cancel is in the file: the strip reads
        // its month again, and the frame rebuilds the alarms from it.
        if (!editor.WroteMonth()) return false;
        strip.MonthCommand(MonthStep::kShown);
        return true;
    }

    strip.TakeEditorResult(ColorTable{editor.m_buttonColors, editor.m_fontColors}, editor.m_dateInfo,
                           editor.m_schedule);
    return true;
}

}  // namespace pebble
