#include "reader_checks.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/atomic_file.hpp"
#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "core/data/settings.hpp"
#include "core/data/word_list.hpp"

namespace pebble::fuzz {

namespace {

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "reader check failed: %s\n", what);
    std::abort();
}

// One scratch folder per process, on a memory file system when there is one,
// removed at exit; the data folder of every check.
const std::string& ScratchDir() {
    // Never destroyed: the exit handler still needs it after the statics go.
    static const std::string* const dir = [] {
        auto* tmpl =
            new std::string((access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/pebble-fuzz-XXXXXX"));
        Require(mkdtemp(tmpl->data()) != nullptr, "scratch folder");
        std::atexit([] { std::filesystem::remove_all(*dir); });
        return tmpl;
    }();
    return *dir;
}

std::string Scratch(const char* name) { return ScratchDir() + "/" + name; }

void Put(const std::string& path, std::string_view bytes) {
    Require(static_cast<bool>(WriteFileAtomically(path, bytes)), "writing the input");
}

constexpr Date kMarch21st2005 = std::chrono::year{2005} / 3 / 21;

// Writes and reads a month back; the file must always read.
MonthSchedule RoundTrip(const MonthSchedule& m, const Date& date) {
    Require(static_cast<bool>(WriteMonthFile(ScratchDir(), m, MonthOf(date), HolidayCalendar{})), "month file saves");
    MonthSchedule back;
    Require(static_cast<bool>(ReadMonthFile(ScratchDir(), MonthKey(MonthOf(date)), back, HolidayCalendar{})),
            "a saved month file reads");
    return back;
}

}  // namespace

void CheckMonthFile(std::string_view bytes) {
    const Date march = kMarch21st2005;
    const std::string path = MonthFilePath(ScratchDir(), MonthKey(MonthOf(march)));
    Put(path, bytes);
    MonthSchedule read;
    if (ReadMonthFile(ScratchDir(), MonthKey(MonthOf(march)), read, HolidayCalendar{})) {
        const MonthSchedule once = RoundTrip(read, march);
        for (const auto& [key, rec] : once) {
            if (const DayRecord* orig = read.Find(key)) Require(*orig == rec, "a day reads back as loaded");
        }
        // A day without a record is stored without a memo element and comes
        // back as a record with an empty memo, so the bytes settle on the
        // second save.
        Require(RoundTrip(once, march) == once, "a saved month is a fixed point");
        const std::string settled = ReadWholeFile(path).value_or("");
        (void)RoundTrip(once, march);
        Require(ReadWholeFile(path).value_or("") == settled, "saving again gives the same bytes");
    }

    // Any text the model may hold must give a file the reader takes. A file
    // that did not parse is never saved over: the month starts afresh.
    std::filesystem::remove(path);
    MonthSchedule texts;
    DayRecord& day = texts.GetOrCreate(DayKey(march));
    day.value = Number(march.day());
    day.buttonName = std::string(bytes);
    day.memo = std::string(bytes);
    day.timeSchedules.push_back(
        {std::string(bytes), "11:30", std::string(bytes), std::string(bytes), true, std::chrono::minutes{15}});
    const MonthSchedule back = RoundTrip(texts, march);
    const DayRecord* got = back.Find(DayKey(march));
    Require(got && got->timeSchedules.size() == 1, "the day's schedule survives");
    Require(RoundTrip(back, march) == back, "texts are stable after one save");
}

void CheckColorFile(std::string_view bytes) {
    const std::string path = Scratch(kColorFileName);
    Put(path, bytes);
    ColorTable read;
    if (ReadColorFile(read, path)) {
        Require(static_cast<bool>(WriteColorFile(read, path)), "colour file saves");
        ColorTable back;
        Require(ReadColorFile(back, path) && back == read, "colours read back as loaded");
    }

    ColorTable named;
    named.buttonColors[std::string(bytes)] = Rgb(1, 2, 3);
    named.fontColors[std::string(bytes)] = Rgb(4, 5, 6);
    Require(static_cast<bool>(WriteColorFile(named, path)), "colour file saves any name");
    ColorTable back;
    Require(ReadColorFile(back, path), "a saved colour file reads");
    Require(back.buttonColors.size() == 1 && back.fontColors.size() == 1, "one entry per group survives");
    Require(static_cast<bool>(WriteColorFile(back, path)), "colour file saves again");
    ColorTable again;
    Require(ReadColorFile(again, path) && again == back, "names are stable after one save");
}

void CheckWordList(std::string_view bytes) {
    Put(WordListPath(ScratchDir(), WordList::Memos), bytes);
    const auto entries = LoadWordList(ScratchDir(), WordList::Memos);
    for (const std::string& e : entries) Require(!e.empty() && e.find('\n') == std::string::npos, "entries are lines");
    Require(static_cast<bool>(SaveWordList(ScratchDir(), WordList::Memos, entries)), "word list saves");
    Require(LoadWordList(ScratchDir(), WordList::Memos) == entries, "entries read back as loaded");
}

void CheckProfile(std::string_view bytes) {
    const std::string path = Scratch("pebbleCAL.ini");
    Put(path, bytes);
    Profile profile(path);
    const BarSettings read = ReadSettings(profile);

    // What was read is written back and read again unchanged, and writing
    // the same values once more changes no byte.
    BarSettings written = read;
    written.soundFile = "/home/user/\x89\xb9 a.wav";  // 音
    Require(static_cast<bool>(WriteAllSettings(profile, written)), "settings save");
    const std::string saved = ReadWholeFile(path).value_or("");
    const BarSettings back = ReadSettings(profile);
    Require(back.edge == written.edge && back.autoHide == written.autoHide && back.soundOn == written.soundOn &&
                back.soundFile == written.soundFile,
            "settings read back as written");
    Require(static_cast<bool>(WriteAllSettings(profile, written)), "settings save again");
    Require(ReadWholeFile(path).value_or("") == saved, "saving the same settings changes nothing");

    // Any value either is refused, leaving the file as it was, or is stored
    // on its one line and read back as the profile trims it.
    const std::string value(bytes);
    const bool breaks = value.find_first_of("\r\n") != std::string::npos;
    const bool stored = static_cast<bool>(profile.WriteString({.section = "SOUND", .key = "fileName"}, value));
    Require(stored != breaks, "a value is stored exactly when it holds no line break");
    if (!stored) {
        Require(ReadWholeFile(path).value_or("") == saved, "a refused value leaves the file as it was");
        return;
    }
    const BarSettings after = ReadSettings(profile);
    Require(after.edge == written.edge && after.autoHide == written.autoHide && after.soundOn == written.soundOn,
            "writing one key leaves the others");
    const bool plain = !value.empty() && value.front() != ' ' && value.front() != '\t' && value.back() != ' ' &&
                       value.back() != '\t' && value.front() != '"' && value.front() != '\'';
    if (plain)
        Require(profile.GetString({.section = "SOUND", .key = "fileName"}, "") == value,
                "a plain value reads back whole");
}

}  // namespace pebble::fuzz
