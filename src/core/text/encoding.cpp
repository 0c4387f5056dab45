#include "core/text/encoding.hpp"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace pebble {

namespace {

// Bytes to skip for one UTF-8 character that cannot be carried over: the whole
// sequence when it is well formed, else the one offending byte.
std::size_t Utf8SkipLength(const char* p, std::size_t left) {
    const auto c = static_cast<unsigned char>(p[0]);
    std::size_t n = 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    if (n > left) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

std::size_t SjisSkipLength(const char* p, std::size_t left) {
    const auto c = static_cast<unsigned char>(p[0]);
    return ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && left >= 2 ? 2 : 1;
}

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in, replacing each unconvertible or invalid source character by "?".
    template <typename SkipLength>
    std::string Run(std::string_view in, SkipLength skip) const {
        std::string out;
        out.reserve(in.size() * 2);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: one source character that cannot be carried over.
            const std::size_t n = skip(src, srcLeft);
            src += n;
            srcLeft -= n;
            out.push_back('?');
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Both encodings keep ASCII as it is; most texts of the files (keys, times,
// colour names, numbers) are ASCII and need no trip through iconv.
bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    if (IsAscii(sjis)) return std::string(sjis);
    thread_local const Converter conv("UTF-8", "CP932");
    return conv.Run(sjis, SjisSkipLength);
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    thread_local const Converter conv("CP932", "UTF-8");
    return conv.Run(utf8, Utf8SkipLength);
}

}  // namespace pebble
