#include "ui/dialogs/day_command.hpp"

#include "core/dialog_logic/color_names.hpp"
#include "ui/bar/calendar_bar.hpp"
#include "ui/dialogs/edit_memo.hpp"

namespace pebble {

bool RunDayCommand(CCalendarBar& strip, int day, const Services& services, const EditorRunner& run) {
    strip.m_edited = DateInfo{};
    strip.m_edited.year = strip.m_shown.year;
    strip.m_edited.month = strip.m_shown.month;
    strip.m_edited.day = day;
    CompleteDate(strip.m_edited);

    CEditMemo editor(services);
    editor.m_buttonColors = strip.m_colors.buttonColors;
    editor.m_fontColors = strip.m_colors.fontColors;
    editor.m_todayInfo = strip.m_today;
    editor.m_dateInfo = strip.m_edited;
    editor.m_bgName = DefaultBackgroundName(strip.m_edited, strip.m_today);
    editor.m_textName = DefaultTextName(strip.m_edited);
    const int result = run ? run(editor) : editor.DoModal();
    // Names the strip has and the editor lacks stay.
    const auto takeColors = [&strip](const ColorMap& buttons, const ColorMap& fonts) {
        for (const auto& [name, value] : buttons) strip.m_colors.buttonColors[name] = value;
        for (const auto& [name, value] : fonts) strip.m_colors.fontColors[name] = value;
    };
    // Colours the editor wrote to the colour file belong to the strip's table
    // even when the editor is cancelled: the next write of the file starts
    // from that table and would drop them.
    if (editor.m_configuredColors) {
        takeColors(editor.m_configuredColors->buttonColors, editor.m_configuredColors->fontColors);
    }
    if (result != QDialog::Accepted) {
        if (editor.m_configuredColors) {
            strip.ColorDayCells();
            strip.RepaintCells();
        }
        return false;
    }

    takeColors(editor.m_buttonColors, editor.m_fontColors);
    strip.m_shown.year = editor.m_dateInfo.year;
    strip.m_shown.month = editor.m_dateInfo.month;
    strip.m_shown.day = editor.m_dateInfo.day;
    strip.m_schedule = editor.m_schedule;
    SetUpMonth(strip.m_shown);
    strip.ShowMonth();
    strip.BuildToolTips();
    strip.UpdateWeekdayCells();
    strip.ColorDayCells();
    strip.RepaintCells();
    return true;
}

}  // namespace pebble
