#pragma once
// One run of the schedule editor without its widgets: the edited date and
// its month as read from the month file, the colour tables and the day's
// colour names, the word lists, the picked schedule and what was typed but
// not yet added or saved. Each step says what the dialog shows next and what
// it tells the user; the dialog shows the session and forwards the user's
// events, with what its fields hold.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/color_table.hpp"
#include "core/data/last_save.hpp"
#include "core/data/month_schedule.hpp"
#include "core/data/word_list.hpp"
#include "core/dialog_logic/discard_question.hpp"
#include "core/dialog_logic/editor_date.hpp"

namespace pebble {

// What the caller hands the editor.
struct EditorStart {
    ColorTable colors;
    DateInfo today;
    DateInfo date;
    std::string backName;  // the day's default names
    std::string textName;
};

// What the fields hold when the user acts (UTF-8, as typed).
struct EditorFields {
    std::string freeMemo;                  // lines joined by LF
    std::optional<std::string> startHour;  // the chosen entry of an hour list
    std::optional<std::string> endHour;
    std::string startMinute;
    std::string endMinute;
    std::string attribute;
    std::string memo;
    bool notify = false;
    std::string before;
};

// A schedule as the inputs show it after a pick: an hour is selected in its
// list by list search, an attribute or memo the list search does not find
// is shown as typed text.
struct ScheduleFields {
    std::string startHour;
    std::string startMinute;
    std::string endHour;
    std::string endMinute;
    std::string attribute;  // Shift_JIS
    std::string memo;       // Shift_JIS
    bool notify = false;
    std::chrono::minutes before{0};
};

// The entries of a colour list and the one selected (-1 for none).
struct ColorList {
    std::vector<std::string> names;  // Shift_JIS
    int selected = -1;

    const std::string* Selected() const;
};

enum class Tone { kQuestion, kWarning };
// Asks the user a Yes/No question (UTF-8); true for "Yes".
using AskUser = std::function<bool(const std::string& question, Tone tone)>;

// What a step changed for the dialog to show, and what to tell the user.
struct EditorStep {
    bool done = false;       // the step took place (not refused, not held back by the user)
    bool dayShown = false;   // a day was shown afresh: date, colours, free memo, list
    bool listShown = false;  // the day's list again, nothing picked
    // The word lists again: the memo field empty, the attribute field showing
    // this entry by list search.
    std::optional<std::string> wordsShown;
    std::optional<ScheduleFields> picked;  // into the inputs
    bool inputsCleared = false;            // the memo field empty, no notification
    bool colorsShown = false;              // the colour lists again
    bool accepted = false;                 // the dialog ends as after OK
    std::vector<std::string> warnings;     // UTF-8, in order, each with a warning icon
};

class EditorSession {
public:
    // Files are read and written in `dataFolder`, days marked under `holidays`;
    // each save of a month file is remembered in `lastSave`, which outlives
    // the session.
    EditorSession(std::string dataFolder, const HolidayCalendar& holidays, AskUser ask, LastSave& lastSave);

    // Reads the word lists and shows the caller's date (within the editor's
    // years) from its month file.
    EditorStep Open(const EditorStart& start);

    // --- what the dialog shows ---
    const DateInfo& ShownDay() const { return date_; }
    const MonthSchedule& Month() const { return month_; }
    const HolidayCalendar& Holidays() const { return holidays_; }
    const ColorTable& Colors() const { return colors_; }
    const ColorList& BackList() const { return backList_; }
    const ColorList& TextList() const { return textList_; }
    // The names the day is saved with by "更新".
    const std::string& BackName() const { return backName_; }
    const std::string& TextName() const { return textName_; }
    ColorRef BackColor() const;
    ColorRef TextColor() const;
    const std::vector<std::string>& AttributeWords() const { return attributeWords_; }
    const std::vector<std::string>& MemoWords() const { return memoWords_; }
    const std::vector<TimeSchedule>& DaySchedules() const;
    const std::string& FreeMemoShown() const { return freeMemoShown_; }  // UTF-8, LF
    int Picked() const { return picked_; }
    bool MonthNotRead() const { return monthNotRead_; }
    // A month file was written since the editor opened.
    bool WroteMonth() const { return wroteMonth_; }
    // The colour tables as last written by a colour configuration.
    const std::optional<ColorTable>& ConfiguredColors() const { return configuredColors_; }

    // --- the user's events ---
    // The navigation buttons and "↑": what was typed is offered first; the
    // month is read again (also at a limit of the years).
    EditorStep Navigate(EditorMove move, const EditorFields& fields);
    EditorStep GoToday(const EditorFields& fields);
    // The date lists: a year or month reads the month again, a day keeps it.
    EditorStep ChooseYear(int year, const EditorFields& fields);
    EditorStep ChooseMonth(int month, const EditorFields& fields);
    EditorStep ChooseDay(int day, const EditorFields& fields);
    // The user typed or chose a memo or an attribute for a schedule.
    void TypedSchedule() { scheduleTyped_ = true; }

    EditorStep Pick(int row);
    void Unpick() { picked_ = -1; }
    EditorStep Add(const EditorFields& fields);
    EditorStep Update(const EditorFields& fields);
    EditorStep Delete();

    // "更新": the day's colours and memo into its record, the month written.
    EditorStep Save(const EditorFields& fields);
    // OK: the same with the names the lists show; accepted once saved.
    EditorStep Ok(const EditorFields& fields);
    // Escape, "キャンセル" or the close box: done when the dialog may close,
    // accepted when what the user chose to keep was saved as OK saves it.
    EditorStep Close(const EditorFields& fields);

    void ChooseColor(ColorGroup group, int index);
    // The colour configuration ended with OK: its tables and names.
    EditorStep TakeColors(const ColorTable& edited, const std::string& backName, const std::string& textName);

    // The month as last written, as a page in `pageFolder`: the page's path,
    // or "" and a warning.
    std::string MonthPage(const std::string& pageFolder, EditorStep& step) const;

private:
    bool Asked(Unadded what);
    bool ScheduleTyped(const EditorFields& fields) const;
    bool DayTyped(const EditorFields& fields) const;
    bool OfferBeforeMove(EditorFields& fields, EditorStep& step);
    bool OfferBeforeReading(EditorFields& fields, EditorStep& step);
    EditorStep MoveTo(const Date& to, const EditorFields& typed, bool reading);
    void ReadMonth(EditorStep& step);
    void ShowDay(EditorStep& step);
    void ShowColorName(ColorList& list, ColorMap& colors, ColorGroup group, const std::string& name);
    DayRecord& Day();
    void ListShown(EditorStep& step);
    bool Unpicked(EditorStep& step) const;
    std::optional<TimeSchedule> ReadSchedule(const EditorFields& fields, EditorStep& step);
    void SaveWords(WordList list, EditorStep& step);
    bool AddTyped(const EditorFields& fields, EditorStep& step);
    bool SaveDay(const EditorFields& fields, EditorStep& step);
    bool WriteMonth(EditorStep& step);

    std::string folder_;
    HolidayCalendar holidays_;
    AskUser ask_;
    LastSave& lastSave_;

    DateInfo date_;
    DateInfo today_;
    MonthSchedule month_;
    bool monthNotRead_ = false;
    ColorTable colors_;
    ColorList backList_;
    ColorList textList_;
    std::string backName_;
    std::string textName_;
    std::string backShown_;  // the names as the day was shown or last saved
    std::string textShown_;
    std::vector<std::string> attributeWords_;
    std::vector<std::string> memoWords_;
    std::vector<std::string> attributesLoaded_;  // the word lists as last read or saved
    std::vector<std::string> memosLoaded_;
    std::string freeMemoShown_;  // the free memo as read or last saved
    int picked_ = -1;
    bool scheduleTyped_ = false;  // a memo or attribute typed or chosen since the list was shown or a pick
    bool listUnsaved_ = false;    // schedules added or deleted since the month was read or saved
    bool wroteMonth_ = false;
    std::optional<ColorTable> configuredColors_;
};

}  // namespace pebble
