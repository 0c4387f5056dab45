/*
 * Reads and writes the attribute and memo word lists. LoadWordList splits the file at LF, dropping
 * a CR before it and any empty line; SaveWordList writes each non-empty entry with CR LF. The
 * merging overload holds a folder lock and rereads the file. When the file changed since `loaded`,
 * it applies only this bar's additions and deletions to it. Entries match by MbsCompare equality
 * throughout.
 */
#include "core/data/word_list.hpp"

#include <algorithm>

#include "core/data/atomic_file.hpp"
#include "core/data/paths.hpp"
#include "core/text/sjis.hpp"

namespace pebble {

std::string WordListPath(const std::string& folder, WordList list) {
    return JoinPath(folder, list == WordList::Attributes ? "scheduleAttributes.txt" : "scheduleListMemo.txt");
}

std::vector<std::string> LoadWordList(const std::string& folder, WordList list) {
    std::vector<std::string> entries;
    const auto bytes = ReadWholeFile(WordListPath(folder, list));
    if (!bytes) return entries;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        // A last line without LF is still taken, and the empty rest then ends the loop.
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        // A CR is stripped only where an LF followed it, so a final "abc\r" without LF keeps its
        // CR.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) entries.emplace_back(line);
    }
    return entries;
}

SaveResult SaveWordList(const std::string& folder, WordList list, const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& e : entries) {
        if (e.empty()) continue;
        bytes += e;
        bytes += "\r\n";
    }
    return WriteFileAtomically(WordListPath(folder, list), bytes);
}

SaveResult SaveWordList(const std::string& folder, WordList list, std::vector<std::string>& entries,
                        std::vector<std::string>& loaded) {
    const FolderLock lock(WordListPath(folder, list));
    if (!lock.Held()) return SaveResult{false, lock.Error()};
    const auto has = [](const std::vector<std::string>& words, const std::string& w) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& e) { return MbsCompare(e, w) == 0; });
    };
    std::vector<std::string> merged = LoadWordList(folder, list);
    // File unchanged since it was read: the edited list replaces it as it is, order included.
    if (merged == loaded) {
        merged = entries;
    } else {
        bool grew = false;
        // For example, loaded {A,B}, entries {A,C} and file now {A,B,D}: adding C gives {A,B,D,C},
        // removing B gives {A,D,C}.
        for (const std::string& w : entries)
            if (!w.empty() && !has(loaded, w)) grew = AppendIfAbsent(merged, w) || grew;
        for (const std::string& w : loaded)
            if (!has(entries, w)) RemoveAll(merged, w);
        // The memo list keeps file order, with new words at the end.
        if (grew && list == WordList::Attributes) SortWords(merged);
    }
    SaveResult saved = SaveWordList(folder, list, merged);
    // Only on success are both lists updated, so the next save compares against what was written.
    if (saved) entries = loaded = std::move(merged);
    return saved;
}

std::string_view WordListSaveFailureMessage(WordList list) {
    return list == WordList::Attributes ? "scheduleAttributes.txtへの書き込みに失敗しました"
                                        : "scheduleListMemo.txtへの書き込みに失敗しました";
}

bool AppendIfAbsent(std::vector<std::string>& entries, const std::string& text) {
    const bool present =
        std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return MbsCompare(e, text) == 0; });
    if (present) return false;
    entries.push_back(text);
    return true;
}

// stable_sort keeps entries that compare equal in their existing order.
void SortWords(std::vector<std::string>& entries) { std::stable_sort(entries.begin(), entries.end(), SjisLess{}); }

bool RemoveAll(std::vector<std::string>& entries, const std::string& text) {
    // An empty text never removes anything.
    if (text.empty()) return false;
    const auto n = std::erase_if(entries, [&](const std::string& e) { return MbsCompare(e, text) == 0; });
    return n > 0;
}

}  // namespace pebble
