#include "core/text/sjis.hpp"

namespace pebble {

namespace {
// Code of the character at i, advancing i past it. A lead byte at the very end
// stands alone.
unsigned NextChar(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (IsSjisLead(c) && i < s.size()) {
        const auto t = static_cast<unsigned char>(s[i++]);
        return (static_cast<unsigned>(c) << 8) | t;
    }
    return c;
}
}  // namespace

int MbsCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned ca = NextChar(a, i);
        const unsigned cb = NextChar(b, j);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace pebble
