#pragma once
// Code page 932 and UTF-8 by tables made from the build machine's iconv:
// the same mapping as iconv's CP932 module, without its per-call cost.
// Shared by the string conversions and the XML files' encoding handler.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pebble::cp932 {

enum class Stop {
    kDone,         // all input converted
    kNoCharacter,  // at `read`, `skip` bytes that carry no character of the target
    kCut,          // at `read`, a character the input's end cuts short
    kOutOfRoom,    // at `read`, the next character does not fit
};

struct Converted {
    std::size_t read = 0;
    std::size_t written = 0;
    Stop stop = Stop::kDone;
    // For kNoCharacter, the bytes to skip: a whole well-formed sequence, else one.
    std::size_t skip = 0;
};

// Convert until the input ends or a stop. A cut character is reported only
// when `cutIsNoCharacter` is false (chunked input that continues later);
// otherwise it is a byte run without a character.
Converted ToUtf8(const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outLen,
                 bool cutIsNoCharacter);
Converted FromUtf8(const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outLen);

// One character of Shift_JIS text as a file stores it: the `read` bytes at
// `in` read as code point `cp`, which the code page writes as `form` (one or
// two bytes; of a character's duplicate codes, the one it writes), or as
// kNoForm when it writes none. `read` is 0 when the bytes start no character.
inline constexpr std::uint16_t kNoForm = 0xFFFF;
struct Stored {
    std::size_t read = 0;
    char32_t cp = 0;
    std::uint16_t form = kNoForm;
};
Stored StoredForm(const unsigned char* in, std::size_t inLen);

// A byte of a file that carries no character (a stray or unassigned code)
// travels through UTF-8 as U+F700 plus the byte, a private-use block the
// code page leaves unused, so that a read and a save give it back as it was.
inline constexpr std::size_t kKeptByteLength = 3;
void PutKeptByte(unsigned char byte, unsigned char* out);
// The byte a stand-in at `in` carries, or -1 when `in` holds none.
int KeptByte(const unsigned char* in, std::size_t inLen);
// True when the UTF-8 text holds a stand-in.
bool HoldsKeptByte(std::string_view utf8);

}  // namespace pebble::cp932
