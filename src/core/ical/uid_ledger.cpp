/*
 * Keeps a line-based ledger file per data folder and name: a header, P lines of properties, and
 * for each UID a U line followed by S (schedule) and M (memo) lines for the entries taken from it.
 * Every text field is hex-encoded so that fields stay space-separated tokens. ParseLedger reads
 * this back and attaches S and M lines to the last U line. SortByUid compares fresh entries with
 * the ledger to decide what to add and what to withdraw, and EntriesHash digests entries through
 * the same line encoding.
 */
#include "core/ical/uid_ledger.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>

#include "core/data/atomic_file.hpp"

namespace pebble {

namespace {

constexpr const char* kHeader = "pebblecal-uids 1";

// Every text as hex ("-" when empty): no byte of a message can break a line.
std::string Hex(const std::string& bytes) {
    // An empty text becomes "-" so each field is one non-empty token, and Unhex turns "-" back
    // into empty. Each byte gives two lowercase digits, high nibble first: "A" gives "41".
    if (bytes.empty()) return "-";
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        out += kDigits[u >> 4];
        out += kDigits[u & 15];
    }
    return out;
}

bool Unhex(const std::string& hex, std::string& out) {
    out.clear();
    if (hex == "-") return true;
    // Only lowercase digits are accepted, as Hex writes them; an odd length or any other character
    // fails.
    if (hex.size() % 2 != 0) return false;
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Any malformed line fails the whole parse, and so do S or M lines before the first U line. Blank
// lines give an empty tag and are skipped.
bool ParseLedger(const std::string& text, UidLedger& out, std::map<std::string, std::string>* properties) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    UidRecord* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string tag;
        f >> tag;
        if (tag == "P") {
            std::string key, value, hexKey, hexValue;
            f >> hexKey >> hexValue;
            if (!f || !Unhex(hexKey, key) || !Unhex(hexValue, value)) return false;
            if (properties != nullptr) (*properties)[key] = value;
        } else if (tag == "U") {
            std::string hexUid, uid, href, etag, hash;
            int sequence = 0;
            // A failed extraction sets the stream state, which the next check catches.
            f >> hexUid >> sequence >> href >> etag >> hash;
            UidRecord rec;
            rec.sequence = sequence;
            if (!f || !Unhex(href, rec.href) || !Unhex(etag, rec.etag) || !Unhex(hash, rec.hash) || !Unhex(hexUid, uid))
                return false;
            // A repeated UID replaces the earlier record, and the lines after it attach to the new
            // one.
            current = &(out[uid] = std::move(rec));
        } else if (tag == "S" || tag == "M") {
            if (current == nullptr) return false;
            ImportedEntry e;
            int year = 0, month = 0, day = 0;
            f >> year >> month >> day;
            e.date = std::chrono::year{year} / month / day;
            if (tag == "S") {
                TimeSchedule ts;
                std::string start, end, attribute, message;
                int timer = 0, before = 0;
                f >> start >> end >> attribute >> message >> timer >> before;
                ts.notify = timer != 0;
                ts.before = std::chrono::minutes{before};
                if (!f || !Unhex(start, ts.start) || !Unhex(end, ts.end) || !Unhex(attribute, ts.attribute) ||
                    !Unhex(message, ts.message))
                    return false;
                e.schedule = std::move(ts);
            } else {
                std::string memo, button, font;
                int colours = 0;
                f >> memo >> colours >> button >> font;
                if (!f || !Unhex(memo, e.memo)) return false;
                // Colour names are restored only when the flag is non-zero; both are then set,
                // possibly to empty text.
                if (colours != 0) {
                    e.buttonName.emplace();
                    e.fontName.emplace();
                    if (!Unhex(button, *e.buttonName) || !Unhex(font, *e.fontName)) return false;
                }
            }
            current->entries.push_back(std::move(e));
        } else if (!tag.empty()) {
            return false;
        }
    }
    return true;
}

// "2005 3 21", a day as the ledger spells it.
std::string DayNumbers(const Date& date) {
    return std::to_string(Number(date.year())) + ' ' + std::to_string(Number(date.month())) + ' ' +
           std::to_string(Number(date.day()));
}

// Writes one entry in the form ParseLedger reads back: the same field order, notify as 0 or 1, and
// the alarm lead in minutes. Colours are written only when both names exist; otherwise the flag is
// 0 and both fields are "-".
std::string EntryLine(const ImportedEntry& e) {
    std::ostringstream text;
    if (e.schedule) {
        const TimeSchedule& ts = *e.schedule;
        text << "S " << DayNumbers(e.date) << ' ' << Hex(ts.start) << ' ' << Hex(ts.end) << ' ' << Hex(ts.attribute)
             << ' ' << Hex(ts.message) << ' ' << (ts.notify ? 1 : 0) << ' ' << ts.before.count() << '\n';
    } else {
        const bool colours = e.buttonName && e.fontName;
        text << "M " << DayNumbers(e.date) << ' ' << Hex(e.memo) << ' ' << colours << ' '
             << Hex(colours ? *e.buttonName : "") << ' ' << Hex(colours ? *e.fontName : "") << '\n';
    }
    return text.str();
}

std::string LedgerPath(const std::string& folder, const std::string& name) {
    return folder + "/sync/" + name + ".uids";
}

}  // namespace

// Both outputs are cleared first. A read or parse failure empties `out` again, but `properties`
// may keep what was parsed before the failure.
bool ReadUidLedger(const std::string& folder, const std::string& name, UidLedger& out,
                   std::map<std::string, std::string>* properties) {
    out.clear();
    if (properties != nullptr) properties->clear();
    const FileRead read = ReadFile(LedgerPath(folder, name));
    if (read.status == ReadStatus::Missing) return true;
    if (read.status != ReadStatus::Read || !ParseLedger(read.bytes, out, properties)) {
        out.clear();
        return false;
    }
    return true;
}

SaveResult WriteUidLedger(const std::string& folder, const std::string& name, const UidLedger& ledger,
                          const std::map<std::string, std::string>& properties) {
    std::ostringstream text;
    text << kHeader << '\n';
    // Maps iterate in key order, so the same content always gives the same file text.
    for (const auto& [key, value] : properties) text << "P " << Hex(key) << ' ' << Hex(value) << '\n';
    for (const auto& [uid, rec] : ledger) {
        text << "U " << Hex(uid) << ' ' << rec.sequence << ' ' << Hex(rec.href) << ' ' << Hex(rec.etag) << ' '
             << Hex(rec.hash) << '\n';
        for (const ImportedEntry& e : rec.entries) text << EntryLine(e);
    }
    // Private: the folder may later hold what a server's calendar holds.
    if (const std::string dir = folder + "/sync"; mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return SaveResult{false, dir + ": " + std::strerror(errno)};
    return WriteFileAtomically(LedgerPath(folder, name), text.str());
}

std::string EntriesHash(const std::vector<ImportedEntry>& entries) {
    // 64-bit FNV-1a offset basis and prime, applied to each byte of every entry's ledger line.
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a: the same in every build and run
    for (const ImportedEntry& e : entries)
        for (const char c : EntryLine(e)) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ULL;
        }
    // The eight bytes of the hash are hexed in the machine's byte order.
    return Hex(std::string(reinterpret_cast<const char*>(&h), sizeof h));
}

// uid, sequence and label are not compared; schedules compare whole through optional equality.
bool SameEntry(const ImportedEntry& a, const ImportedEntry& b) {
    return a.date == b.date && a.schedule == b.schedule && a.memo == b.memo && a.buttonName == b.buttonName &&
           a.fontName == b.fontName;
}

// Entries without a UID stay out of the ledger but still go to `add`.
UidUpdates SortByUid(std::vector<ImportedEntry> entries, UidLedger& ledger) {
    std::map<std::string, std::vector<const ImportedEntry*>> byUid;
    for (const ImportedEntry& e : entries)
        if (!e.uid.empty()) byUid[e.uid].push_back(&e);
    UidUpdates out;
    std::set<std::string> older;
    for (const auto& [uid, fresh] : byUid) {
        int sequence = 0;
        // The highest SEQUENCE among an event's entries stands for the event.
        for (const ImportedEntry* e : fresh) sequence = std::max(sequence, e->sequence);
        // For a new UID, ledger[uid] creates a record with sequence 0, so any first-seen event
        // passes the check below.
        UidRecord& rec = ledger[uid];
        // A lower SEQUENCE keeps every entry of that UID out of `add` and leaves its record as it
        // was; an equal SEQUENCE is taken.
        if (sequence < rec.sequence) {
            older.insert(uid);
            out.notes.push_back(fresh.front()->label + ": older than the version taken before (SEQUENCE " +
                                std::to_string(sequence) + " < " + std::to_string(rec.sequence) + "); not imported");
            continue;
        }
        // Earlier entries with no identical fresh entry become withdrawals. Unchanged ones stay in
        // place, and their fresh copies still go to `add`.
        for (const ImportedEntry& old : rec.entries)
            if (std::none_of(fresh.begin(), fresh.end(), [&](const ImportedEntry* e) { return SameEntry(old, *e); }))
                out.withdrawn.push_back(old);
        rec.sequence = sequence;
        rec.entries.clear();
        for (const ImportedEntry* e : fresh) {
            rec.entries.push_back(*e);
            rec.entries.back().label.clear();
        }
    }
    // `entries` is taken by value, so moving from it leaves the caller's vector alone, and byUid's
    // pointers are no longer used by this point.
    for (ImportedEntry& e : entries)
        if (!older.contains(e.uid)) out.add.push_back(std::move(e));
    return out;
}

}  // namespace pebble
