/*
 * Reads numbers from text. LeadingInt parses like a C integer reader with saturation. FieldNumber
 * first turns full-width digits into ASCII through HalfWidthDigits, then trims blanks and accepts
 * digits only.
 */
#include "core/text/number.hpp"

#include <climits>

#include "core/text/sjis.hpp"

namespace pebble {

int LeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at INT_MAX+1 keeps long digit runs from overflowing and lets "-2147483648"
        // negate to exactly INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string HalfWidthDigits(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size());
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto lead = static_cast<unsigned char>(sjis[i]);
        // Single-byte characters are copied. So is a lead byte with no trail byte after it.
        if (!IsSjisLead(lead) || i + 1 >= sjis.size()) {
            out += sjis[i];
            continue;
        }
        const auto trail = static_cast<unsigned char>(sjis[i + 1]);
        // For example, 0x82 0x52 becomes '3'.
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) out += static_cast<char>('0' + (trail - 0x4F));  // ０-９
        else if (lead == 0x81 && trail == 0x46) out += ':';                                                  // ：
        else out.append(sjis.substr(i, 2));
        ++i;
    }
    return out;
}

std::optional<int> FieldNumber(std::string_view sjis) {
    std::string text = HalfWidthDigits(sjis);
    // Blanks, the full-width one (0x81 0x40) included.
    const auto blankAt = [&text](std::size_t i) {
        if (text[i] == ' ' || text[i] == '\t') return std::size_t{1};
        return text.compare(i, 2, "\x81\x40") == 0 ? std::size_t{2} : std::size_t{0};
    };
    std::size_t from = 0;
    while (from < text.size() && blankAt(from) != 0) from += blankAt(from);
    std::size_t to = text.size();
    // Trailing tabs, spaces and full-width blanks are trimmed from the end back to `from`.
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t' ||
                         (to - from >= 2 && text.compare(to - 2, 2, "\x81\x40") == 0)))
        to -= text[to - 1] == '\x40' ? 2 : 1;
    // At most nine digits, so the value stays below 1,000,000,000 and fits an int. A blank between
    // digits also fails, at the digit test below.
    if (from == to || to - from > 9) return std::nullopt;
    int value = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace pebble
