/*
 * Prefix search over list entries with ASCII case folded, where a double-byte character must match
 * exactly; the search starts with the second entry and wraps round to the first.
 */
#include "core/text/list_search.hpp"

#include <algorithm>

#include "core/text/sjis.hpp"

namespace pebble {

namespace {
unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

bool SjisStartsWithNoCase(std::string_view entry, std::string_view prefix) {
    if (prefix.size() > entry.size()) return false;
    std::size_t i = 0;
    while (i < prefix.size()) {
        const auto c = static_cast<unsigned char>(prefix[i]);
        // A full double-byte pair in the prefix is compared byte for byte. A lead byte ending the
        // prefix falls through to the single-byte test.
        if (IsSjisLead(c) && i + 1 < prefix.size()) {
            if (entry[i] != prefix[i] || entry[i + 1] != prefix[i + 1]) return false;
            i += 2;
            continue;
        }
        const auto e = static_cast<unsigned char>(entry[i]);
        // A lead byte matches only a lead byte, so a letter never folds against half of a
        // double-byte character.
        if (IsSjisLead(e) != IsSjisLead(c) || FoldAscii(e) != FoldAscii(c)) return false;
        ++i;
    }
    return true;
}

int FindStringPrefix(const std::vector<std::string>& entries, std::string_view text) {
    const int n = static_cast<int>(entries.size());
    // k % n yields 1, 2, …, n-1, 0. With no entries the loop never runs and the result is -1.
    for (int k = 1; k <= n; ++k) {
        const int index = k % n;
        if (SjisStartsWithNoCase(entries[static_cast<std::size_t>(index)], text)) return index;
    }
    return -1;
}

int FindListEntry(const std::vector<std::string>& entries, std::string_view text) {
    if (text.empty()) return -1;
    const auto exact = std::ranges::find(entries, text);
    return exact != entries.end() ? static_cast<int>(exact - entries.begin()) : FindStringPrefix(entries, text);
}

}  // namespace pebble
