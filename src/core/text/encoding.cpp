#include "core/text/encoding.hpp"

#include <algorithm>
#include <span>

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
// byte; `stray` writes what stands for each byte run that carries no
// character (the first `skip` bytes of the rest of the text) and says how
// many bytes it took.
template <typename Convert, typename Stray>
std::string ConvertAll(std::string_view text, std::size_t growth, Convert convert, Stray stray) {
    std::string out(text.size() * growth, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    std::size_t read = 0, written = 0;
    while (read < text.size()) {
        const cp932::Converted c = convert(in + read, text.size() - read, dst + written, out.size() - written);
        read += c.read;
        written += c.written;
        if (c.stop != cp932::Stop::kNoCharacter) break;
        read += stray(std::span(in + read, text.size() - read), c.skip, dst, written);
    }
    out.resize(written);
    return out;
}

std::size_t Question(std::span<const unsigned char>, std::size_t skip, unsigned char* dst, std::size_t& written) {
    dst[written++] = '?';
    return skip;
}

// The first byte the UTF-8 text at `in` gives in code page 932 (a stand-in
// its kept byte), or -1 at its end or for a character the code page lacks.
int FirstByteOf(const unsigned char* in, std::size_t inLen) {
    if (inLen == 0) return -1;
    if (in[0] < 0x80) return in[0];
    if (const int kept = cp932::KeptByte(in, inLen); kept >= 0) return kept;
    unsigned char out[2];
    return cp932::FromUtf8(in, inLen, out, sizeof out).written > 0 ? out[0] : -1;
}

// True when `lead` and `next` read as one double-byte character.
bool FormsCharacter(unsigned char lead, int next) {
    if (next < 0) return false;
    const unsigned char pair[2] = {lead, static_cast<unsigned char>(next)};
    unsigned char out[4];
    return cp932::ToUtf8(pair, sizeof pair, out, sizeof out, true).read == sizeof pair;
}

cp932::Converted SjisRun(const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outLen) {
    return cp932::ToUtf8(in, inLen, out, outLen, true);
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    if (IsAscii(sjis)) return std::string(sjis);
    // A one-byte kana becomes three bytes.
    return ConvertAll(sjis, 3, SjisRun, Question);
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    // No character grows: two or more UTF-8 bytes give at most two.
    return ConvertAll(utf8, 1, cp932::FromUtf8, Question);
}

std::vector<std::string> CharactersCp932Lacks(std::string_view utf8) {
    std::vector<std::string> lacking;
    if (IsAscii(utf8)) return lacking;
    ConvertAll(
        utf8, 1, cp932::FromUtf8,
        [&lacking](std::span<const unsigned char> rest, std::size_t skip, unsigned char* dst, std::size_t& written) {
            std::string c(reinterpret_cast<const char*>(rest.data()), skip);
            if (std::find(lacking.begin(), lacking.end(), c) == lacking.end()) lacking.push_back(std::move(c));
            dst[written++] = '?';
            return skip;
        });
    return lacking;
}

std::string Utf8ToSjisKeeping(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return ConvertAll(
        utf8, 1, cp932::FromUtf8,
        [](std::span<const unsigned char> rest, std::size_t skip, unsigned char* dst, std::size_t& written) {
            const int kept = cp932::KeptByte(rest.data(), rest.size());
            if (kept < 0) {
                dst[written++] = '?';
                return skip;
            }
            // A kept byte that would pair with what follows (a
            // character saved in its other form) would read back
            // as a different character: it becomes "?", which
            // reads back as it is.
            const std::span<const unsigned char> after = rest.subspan(cp932::kKeptByteLength);
            const bool pairs =
                FormsCharacter(static_cast<unsigned char>(kept), FirstByteOf(after.data(), after.size()));
            dst[written++] = pairs ? '?' : static_cast<unsigned char>(kept);
            return cp932::kKeptByteLength;
        });
}

}  // namespace pebble
