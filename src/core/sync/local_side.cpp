/*
 * Matches the month files against the sync state without UIDs by breaking every entry into units:
 * a whole time schedule, one memo line, or a day's own colours. CompareLocal turns the files into
 * units per day and lets each state item claim equal unclaimed units. It then re-matches what is
 * missing on the same day and reports every leftover unit as an added item. The claimed flag is
 * the shared state: once one item has claimed a unit, no other item can. SameContent compares
 * entry lists by these same units, and ApplyToMonths writes withdrawn and added entries into the
 * in-memory files.
 */
#include "core/sync/local_side.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"

namespace pebble {

namespace {

// The smallest part of a day an item can hold.
struct Unit {
    // Kind decides which fields count: Schedule uses schedule, Line uses text, and Colours keeps
    // the button name in text and the font name in font.
    enum class Kind { Schedule, Line, Colours } kind = Kind::Schedule;
    Date date{};
    TimeSchedule schedule;
    std::string text, font;  // a memo line; the colour names
    // Set once an item takes this unit, so each unit of the files belongs to at most one item.
    bool claimed = false;

    // Leaves out the date: FindUnclaimed only looks within the wanted day, and SameContent
    // compares dates itself.
    bool Same(const Unit& o) const {
        return kind == o.kind && schedule == o.schedule && text == o.text && font == o.font;
    }
};

// Splits on CRLF and drops empty lines, so "a\r\n\r\nb" gives {"a", "b"} and an empty memo gives
// none; a lone "\n" stays inside its line.
std::vector<std::string> MemoLines(const std::string& memo) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= memo.size()) {
        const std::size_t at = memo.find("\r\n", from);
        std::string line = memo.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!line.empty()) lines.push_back(std::move(line));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    return lines;
}

// True when the day's colours differ from its defaults; the default font comes from
// DefaultFontName for that date and `holidays`, so the same names can be own colours on one day
// and default on another.
bool OwnColours(const Date& date, const std::string& button, const std::string& font, const HolidayCalendar& holidays) {
    return button != kDefaultButtonName || font != DefaultFontName(date, holidays);
}

// A schedule entry yields only its schedule unit, and its memo and colours are ignored. Otherwise
// each memo line is a unit, plus one Colours unit when both names are set and are not the day's
// defaults.
std::vector<Unit> UnitsOf(const ImportedEntry& e, const HolidayCalendar& holidays) {
    std::vector<Unit> units;
    const Unit base{Unit::Kind::Schedule, e.date, {}, {}, {}, false};
    if (e.schedule) {
        units.push_back(base);
        units.back().schedule = *e.schedule;
        return units;
    }
    for (std::string& line : MemoLines(e.memo)) {
        units.push_back(base);
        units.back().kind = Unit::Kind::Line;
        units.back().text = std::move(line);
    }
    if (e.buttonName && e.fontName && OwnColours(e.date, *e.buttonName, *e.fontName, holidays)) {
        units.push_back(base);
        units.back().kind = Unit::Kind::Colours;
        units.back().text = *e.buttonName;
        units.back().font = *e.fontName;
    }
    return units;
}

// Items again: each schedule one entry, a day's lines and colours one.
std::vector<ImportedEntry> EntriesOf(const std::vector<const Unit*>& units) {
    std::vector<ImportedEntry> entries;
    // One entry per day key gathers that day's lines and colours; the map puts these entries after
    // every schedule entry, sorted by day.
    std::map<std::string, ImportedEntry> memos;
    for (const Unit* u : units) {
        if (u->kind == Unit::Kind::Schedule) {
            ImportedEntry e{u->date, u->schedule, {}, {}, {}, {}, {}, 0};
            entries.push_back(std::move(e));
            continue;
        }
        ImportedEntry& m = memos[DayKey(u->date)];
        m.date = u->date;
        if (u->kind == Unit::Kind::Line) {
            m.memo += (m.memo.empty() ? "" : "\r\n") + u->text;
        } else {
            m.buttonName = u->text;
            m.fontName = u->font;
        }
    }
    for (auto& [key, m] : memos) entries.push_back(std::move(m));
    return entries;
}

using Days = std::map<std::string, std::vector<Unit>>;

// Each day's units come in file order: its time schedules first, then its memo lines and colours.
// Day keys that are not eight characters long are skipped.
Days UnitsOfMonths(const MonthFiles& months, const HolidayCalendar& holidays) {
    Days days;
    for (const auto& [monthKey, schedule] : months) {
        for (const auto& [dayKey, rec] : schedule) {
            if (dayKey.size() != 8) continue;
            // The key is read as YYYYMMDD, so "20240105" gives 2024-01-05.
            const Date date = std::chrono::year{std::stoi(dayKey.substr(0, 4))} / std::stoi(dayKey.substr(4, 2)) /
                              std::stoi(dayKey.substr(6));
            ImportedEntry e{date, {}, rec.memo, rec.buttonName, rec.fontName, {}, {}, 0};
            std::vector<Unit>& units = days[dayKey];
            for (const TimeSchedule& ts : rec.timeSchedules) {
                units.push_back({Unit::Kind::Schedule, e.date, ts, {}, {}, false});
            }
            for (Unit& u : UnitsOf(e, holidays)) units.push_back(std::move(u));
        }
    }
    return days;
}

// The first unclaimed equal unit of the wanted day, or null; equal units on one day are thus
// handed out one per request.
Unit* FindUnclaimed(Days& days, const Unit& want) {
    auto it = days.find(DayKey(want.date));
    if (it == days.end()) return nullptr;
    for (Unit& u : it->second)
        if (!u.claimed && u.Same(want)) return &u;
    return nullptr;
}

}  // namespace

bool ReadMonthFiles(const std::string& folder, const HolidayCalendar& holidays, MonthFiles& out, std::string& error) {
    // Cleared first; after a failure, out holds only the months read before it.
    out.clear();
    std::error_code ec;
    // With an error code, the iterator reports a missing or unreadable folder through `ec` instead
    // of throwing; the loop then runs no times and the check below fails.
    for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = file.path().filename().string();
        // Takes only names like "202401.xml": ten characters, six digits, then ".xml".
        // find_first_not_of returns 6 exactly when the first six characters are digits.
        if (name.size() != 10 || name.substr(6) != ".xml" || name.find_first_not_of("0123456789") != 6) continue;
        const std::optional<YearMonth> month = ParseMonthKey(name.substr(0, 6));
        if (!month || month->year() < kFirstNavigableYear || month->year() > kLastNavigableYear) continue;
        MonthSchedule schedule;
        const MonthRead read = ReadMonthFile(folder, name.substr(0, 6), schedule, holidays);
        // One unreadable month fails the whole read; if it were skipped, its items' units would be
        // missing and CompareLocal would see them as deleted.
        if (!read) {
            error = MonthFilePath(folder, name.substr(0, 6)) + " cannot be read";
            return false;
        }
        out.emplace(name.substr(0, 6), std::move(schedule));
    }
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    return true;
}

bool SameContent(const std::vector<ImportedEntry>& lhs, const std::vector<ImportedEntry>& rhs,
                 const HolidayCalendar& holidays) {
    // Compares the two sides as multisets of dated units, so order and grouping do not matter: one
    // entry "a\r\nb" equals two entries "a" and "b" on the same day.
    std::vector<Unit> left, right;
    for (const ImportedEntry& e : lhs)
        for (Unit& u : UnitsOf(e, holidays)) left.push_back(std::move(u));
    for (const ImportedEntry& e : rhs)
        for (Unit& u : UnitsOf(e, holidays)) right.push_back(std::move(u));
    if (left.size() != right.size()) return false;
    for (const Unit& u : left) {
        const auto it = std::find_if(right.begin(), right.end(),
                                     [&](const Unit& o) { return !o.claimed && o.Same(u) && o.date == u.date; });
        if (it == right.end()) return false;
        it->claimed = true;
    }
    return true;
}

LocalSide CompareLocal(const MonthFiles& months, const UidLedger& state, const HolidayCalendar& holidays) {
    Days days = UnitsOfMonths(months, holidays);
    LocalSide side;
    // Items whose entries are all still there claim them first, so that a
    // changed item cannot take an unchanged one's entries for its own.
    std::map<std::string, std::pair<std::vector<const Unit*>, std::vector<Unit>>> found;  // claimed, missing
    // Phase one: each state item, in the ledger's order, claims the exact units it still finds;
    // the units it cannot find are kept as missing.
    for (const auto& [uid, rec] : state) {
        auto& [claimed, missing] = found[uid];
        for (const ImportedEntry& e : rec.entries)
            for (const Unit& want : UnitsOf(e, holidays)) {
                if (Unit* u = FindUnclaimed(days, want)) {
                    u->claimed = true;
                    claimed.push_back(u);
                } else {
                    missing.push_back(want);
                }
            }
    }
    // Phase two re-matches the missing units. Every state UID gets a known entry, so a fully found
    // item stays Unchanged.
    for (auto& [uid, pair] : found) {
        auto& [claimed, missing] = pair;
        LocalItem& item = side.known[uid];
        if (missing.empty()) continue;
        // One entry gone and a new one on the same day is the same item
        // edited; in a series of schedules, that occurrence moved. A span of
        // days is not matched this way.
        const std::vector<ImportedEntry>& entries = state.at(uid).entries;
        const bool schedules =
            std::all_of(entries.begin(), entries.end(), [](const ImportedEntry& e) { return e.schedule.has_value(); });
        // A single memo or colours entry takes every unclaimed memo line and colour unit left on
        // its day. For example, a state memo "meeting" edited to "meeting at 3" has "meeting"
        // missing and the new line unclaimed, so the item becomes Changed with the new memo.
        if (entries.size() == 1 && !schedules) {
            std::set<std::string> missingDays;
            for (const Unit& m : missing) missingDays.insert(DayKey(m.date));
            for (const std::string& day : missingDays)
                for (Unit& u : days[day])
                    if (!u.claimed && u.kind != Unit::Kind::Schedule) {
                        u.claimed = true;
                        claimed.push_back(&u);
                    }
        } else if (schedules) {
            // For each missing schedule, takes the first unclaimed schedule of that day, but
            // prefers one with the same message and stops as soon as it finds such a match.
            for (const Unit& m : missing) {
                Unit* best = nullptr;
                for (Unit& u : days[DayKey(m.date)]) {
                    if (u.claimed || u.kind != Unit::Kind::Schedule) continue;
                    if (best == nullptr || u.schedule.message == m.schedule.message) best = &u;
                    if (u.schedule.message == m.schedule.message) break;
                }
                if (best != nullptr) {
                    best->claimed = true;
                    claimed.push_back(best);
                }
            }
        }
        // With nothing claimed the item is Deleted; otherwise its entries are rebuilt from all of
        // its claimed units, the exact matches and the re-matched ones alike.
        item.status = claimed.empty() ? LocalStatus::Deleted : LocalStatus::Changed;
        item.entries = EntriesOf(claimed);
    }
    // Phase three: each unclaimed schedule is an added item of its own, and a day's unclaimed memo
    // lines and colours together make one item.
    for (auto& [day, units] : days) {
        std::vector<const Unit*> memo;
        for (const Unit& u : units) {
            if (u.claimed) continue;
            if (u.kind == Unit::Kind::Schedule) side.added.push_back(EntriesOf({&u}));
            else memo.push_back(&u);
        }
        if (!memo.empty()) side.added.push_back(EntriesOf(memo));
    }
    return side;
}

// Withdrawals run before additions, so an entry both withdrawn and added in one run ends up
// present.
std::vector<std::string> ApplyToMonths(MonthFiles& months, MonthChanges changes, const HolidayCalendar& holidays) {
    std::set<std::string> changed;
    for (const ImportedEntry& e : changes.withdrawn) {
        auto month = months.find(MonthKey(MonthOf(e.date)));
        DayRecord* rec = month == months.end() ? nullptr : month->second.Find(DayKey(e.date));
        // A day, month or schedule that is no longer in the files is skipped, and its month is not
        // marked as changed.
        if (rec == nullptr) continue;
        if (e.schedule) {
            const auto it = std::find(rec->timeSchedules.begin(), rec->timeSchedules.end(), *e.schedule);
            if (it == rec->timeSchedules.end()) continue;
            rec->timeSchedules.erase(it);
        } else {
            // Each withdrawn line removes one equal line. The memo is rebuilt only when a line was
            // removed, and then without its empty lines.
            std::vector<std::string> kept = MemoLines(rec->memo);
            const std::size_t before = kept.size();
            for (const std::string& line : MemoLines(e.memo))
                if (const auto it = std::find(kept.begin(), kept.end(), line); it != kept.end()) kept.erase(it);
            if (kept.size() == before) continue;
            rec->memo.clear();
            for (const std::string& line : kept) rec->memo += (rec->memo.empty() ? "" : "\r\n") + line;
        }
        changed.insert(month->first);
    }
    for (const ImportedEntry& e : changes.added) {
        const std::string monthKey = MonthKey(MonthOf(e.date)), dayKey = DayKey(e.date);
        // Creates the month when needed, and a day record with the day's number, weekday and
        // default colours.
        MonthSchedule& month = months[monthKey];
        DayRecord* rec = month.Find(dayKey);
        if (rec == nullptr) {
            rec = &month.GetOrCreate(dayKey);
            rec->value = Number(e.date.day());
            rec->weekPoint = WeekdayNumber(WeekdayOf(e.date));
            rec->buttonName = kDefaultButtonName;
            rec->fontName = DefaultFontName(e.date, holidays);
        }
        changed.insert(monthKey);
        if (e.schedule) {
            rec->timeSchedules.push_back(*e.schedule);
            continue;
        }
        // Lines already in the record are not appended again.
        const std::vector<std::string> have = MemoLines(rec->memo);
        for (const std::string& line : MemoLines(e.memo))
            if (std::find(have.begin(), have.end(), line) == have.end())
                rec->memo += (rec->memo.empty() ? "" : "\r\n") + line;
        // The entry's colours are taken only while the day still shows its defaults, so colours
        // already set in the files are kept.
        if (e.buttonName && e.fontName && !OwnColours(e.date, rec->buttonName, rec->fontName, holidays)) {
            rec->buttonName = *e.buttonName;
            rec->fontName = *e.fontName;
        }
    }
    // The month keys come back sorted, each one once.
    return {changed.begin(), changed.end()};
}

}  // namespace pebble
