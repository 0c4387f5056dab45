#include "core/data/profile.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "core/data/atomic_file.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// One line of the file with its own line break, kept as read.
struct Line {
    std::string text;
    std::string eol;
};

// The file's lines, and a leading UTF-8 byte order mark (some editors write
// one) kept aside so that it neither hides the first section nor is lost.
// A line ends at CR LF, LF or a lone CR.
struct Lines {
    std::string bom;
    std::vector<Line> lines;

    std::string Bytes() const {
        std::string bytes = bom;
        for (const Line& l : lines) bytes += l.text + l.eol;
        return bytes;
    }
};

Lines SplitLines(std::string_view bytes) {
    Lines out;
    if (constexpr std::string_view kBom = "\xEF\xBB\xBF"; bytes.starts_with(kBom)) {
        out.bom = kBom;
        bytes.remove_prefix(kBom.size());
    }
    while (!bytes.empty()) {
        const auto end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            out.lines.push_back({std::string(bytes), {}});
            break;
        }
        const std::size_t eolLength = bytes.substr(end).starts_with("\r\n") ? 2 : 1;
        out.lines.push_back({std::string(bytes.substr(0, end)), std::string(bytes.substr(end, eolLength))});
        bytes.remove_prefix(end + eolLength);
    }
    return out;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    return Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Key and raw value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::pair{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// Where a key lives in the lines: its section header, its line, and the line
// after the section's last non-blank line.
struct Location {
    std::optional<std::size_t> section;
    std::optional<std::size_t> key;
    std::size_t sectionEnd = 0;
};

Location Locate(const std::vector<Line>& lines, ProfileEntry entry) {
    Location loc;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].text)) {
            if (loc.section) break;  // the first matching section only
            inside = SameName(*name, entry.section);
            if (inside) {
                loc.section = i;
                loc.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inside) continue;
        if (!Trim(lines[i].text).empty()) loc.sectionEnd = i + 1;
        if (const auto kv = KeyValue(lines[i].text); kv && !loc.key && SameName(kv->first, entry.key)) loc.key = i;
    }
    return loc;
}

}  // namespace

std::string Profile::GetString(ProfileEntry entry, std::string_view def) const {
    const auto bytes = ReadWholeFile(path_);
    if (!bytes) return std::string(def);
    const std::vector<Line> lines = SplitLines(*bytes).lines;
    const Location loc = Locate(lines, entry);
    if (!loc.key) return std::string(def);
    std::string_view value = KeyValue(lines[*loc.key].text)->second;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

int Profile::GetInt(ProfileEntry entry, int def) const {
    const std::string value = GetString(entry, "");
    return value.empty() ? def : LeadingInt(value);
}

SaveResult Profile::WriteString(ProfileEntry entry, std::string_view value) {
    // A line break would end the entry early and turn the rest into lines of
    // their own, even new keys; such a write is refused, the file untouched.
    for (std::string_view part : {entry.section, entry.key, value}) {
        if (part.find_first_of("\r\n") != std::string_view::npos)
            return SaveResult{false, "cannot store a line break in " + std::string(entry.section) + "/" +
                                         std::string(entry.key) + " of " + path_};
    }
    // Another bar writing the same file between our read and our write
    // would otherwise lose its key.
    const FolderLock lock(path_);
    if (!lock.Held()) return SaveResult{false, lock.Error()};
    const FileRead current = ReadFile(path_);
    if (current.status == ReadStatus::Unreadable) return SaveResult{false, current.error};
    Lines file = SplitLines(current.bytes);
    std::vector<Line>& lines = file.lines;
    const std::string eol = lines.empty() || lines.front().eol.empty() ? "\r\n" : lines.front().eol;
    const std::string line = std::string(entry.key) + "=" + std::string(value);
    const Location loc = Locate(lines, entry);
    if (loc.key) {
        lines[*loc.key].text = line;
    } else if (loc.section) {
        if (lines[loc.sectionEnd - 1].eol.empty()) lines[loc.sectionEnd - 1].eol = eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(loc.sectionEnd), Line{line, eol});
    } else {
        if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = eol;
        // Appended, not "[" + std::string(...): GCC 12 at -O3 sees a false overlap in that form.
        std::string header(1, '[');
        header.append(entry.section).append(1, ']');
        lines.push_back({std::move(header), eol});
        lines.push_back({line, eol});
    }
    return WriteFileAtomically(path_, file.Bytes());
}

SaveResult Profile::WriteInt(ProfileEntry entry, int value) { return WriteString(entry, std::to_string(value)); }

}  // namespace pebble
