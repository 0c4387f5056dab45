#pragma once
// What a dialog asks before it would throw away what the user typed or
// added: one text per kind, so that every dialog asks alike.
namespace pebble {

enum class Unadded {
    kSchedule,   // a schedule typed in the editor, not added to its list ("Yes" adds it)
    kWord,       // a word typed on a word-list page, not added ("Yes" adds it)
    kColorName,  // a colour name typed, not added ("Yes" adds it)
    kSchedules,  // schedules added to the editor's list, not saved ("Yes" saves them)
    kMemo,       // the editor's free memo typed, not saved ("Yes" saves it)
    kColors,     // the editor's colour names for the day chosen, not saved ("Yes" saves them)
};

const char* DiscardQuestion(Unadded what);

}  // namespace pebble
