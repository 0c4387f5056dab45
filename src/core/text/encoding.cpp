#include "core/text/encoding.hpp"

#include "core/text/cp932.hpp"

namespace pebble {

namespace {

// Both encodings keep ASCII as it is; most texts of the files (keys, times,
// colour names, numbers) are ASCII and are returned as they are.
bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Runs `convert` over the whole text into at most `growth` bytes per input
// byte, a "?" standing for each byte run that carries no character.
template <typename Convert>
std::string ConvertAll(std::string_view text, std::size_t growth, Convert convert) {
    std::string out(text.size() * growth, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    std::size_t read = 0, written = 0;
    while (read < text.size()) {
        const cp932::Converted c = convert(in + read, text.size() - read, dst + written, out.size() - written);
        read += c.read;
        written += c.written;
        if (c.stop != cp932::Stop::kNoCharacter) break;
        dst[written++] = '?';
        read += c.skip;
    }
    out.resize(written);
    return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    if (IsAscii(sjis)) return std::string(sjis);
    // A one-byte kana becomes three bytes.
    return ConvertAll(sjis, 3, [](const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outLen) {
        return cp932::ToUtf8(in, inLen, out, outLen, true);
    });
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    // No character grows: two or more UTF-8 bytes give at most two.
    return ConvertAll(utf8, 1, cp932::FromUtf8);
}

}  // namespace pebble
