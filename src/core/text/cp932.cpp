/*
 * Converts between code page 932 bytes and UTF-8 through generated tables: kSingle maps single
 * bytes, kDouble maps lead and trail pairs row by row, and kPage with kBlock maps a code point
 * back to its one- or two-byte form. ToUtf8 and FromUtf8 walk the input one character at a time
 * and fill a Converted with the bytes read and written. They stop at the first run without a
 * character, a cut pair or a full output, so a caller can handle `skip` bytes and resume from
 * `read`. StoredForm reads one stored character. The kept-byte helpers carry bytes that have no
 * character through UTF-8 as U+F700 plus the byte, and back again.
 */
#include "core/text/cp932.hpp"

#include <cstdint>

#include "core/text/sjis.hpp"

namespace pebble::cp932 {

namespace {

#include "cp932_table.inc"

// FormOf's kNone passes straight into Stored::form, so it has to keep the same value as kNoForm.
constexpr std::uint16_t kNone = 0xFFFF;
constexpr char32_t kKeptByteBase = 0xF700;

// Lead bytes 0x81-0x9F give rows 0-30, and 0xE0 continues at row 31, so kDouble holds no rows for
// 0xA0-0xDF.
int LeadRow(unsigned char c) { return c <= 0x9F ? c - 0x81 : c - 0xE0 + 31; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

void PutUtf8(char32_t cp, unsigned char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
    } else if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
}

// The well-formed UTF-8 sequence at p: its length and code point, or length 0
// with the bytes a malformed one takes (overlong, surrogate, past U+10FFFF:
// the whole sequence; a bad lead or continuation: one byte).
struct Utf8Char {
    std::size_t length;
    char32_t cp;
    std::size_t malformed;
};

// The lead byte sets the length and the payload bits. For example, E3 81 82 gives 3, then 0xC1,
// then 0x3042, with length 3.
Utf8Char ReadUtf8(const unsigned char* p, std::size_t left) {
    const unsigned char c = p[0];
    std::size_t n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    // A lead outside the ranges, including C0, C1, F5 and above or a lone continuation byte, costs
    // one byte, as does a sequence running past the input.
    if (n == 0 || n > left) return {0, 0, 1};
    for (std::size_t k = 1; k < n; ++k) {
        if (!IsContinuation(p[k])) return {0, 0, 1};
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // kLeast holds the smallest code point each length may carry. E0 80 80 decodes to 0, which is
    // below 0x800, so all three bytes count as malformed.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0, n};
    return {n, cp, 0};
}

// The result so far, ended for the given reason.
Converted Stopped(Converted r, Stop why, std::size_t skip) {
    r.stop = why;
    r.skip = skip;
    return r;
}

// kPage picks a block by the high byte and kBlock gives the form by the low byte; code points
// above U+FFFF have no form.
std::uint16_t FormOf(char32_t cp) { return cp > 0xFFFF ? kNone : kBlock[kPage[cp >> 8]][cp & 0xFF]; }

}  // namespace

Converted ToUtf8(const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outLen,
                 bool cutIsNoCharacter) {
    Converted r;
    const auto stop = [&r](Stop why, std::size_t skip = 0) { return Stopped(r, why, skip); };
    while (r.read < inLen) {
        const unsigned char c = in[r.read];
        if (c < 0x80 && r.written < outLen) {  // ASCII is kept as it is
            out[r.written++] = c;
            ++r.read;
            continue;
        }
        char32_t cp = kSingle[c];
        std::size_t length = 1;
        // kNone here means a lead byte or an unassigned single byte; only a lead goes on to pair
        // with the next byte.
        if (cp == kNone) {
            if (!IsSjisLead(c)) return stop(Stop::kNoCharacter, 1);
            // A lead as the last byte is one stray byte when cutIsNoCharacter is set; otherwise it
            // is kCut, so chunked input can carry it into the next call.
            if (r.read + 1 == inLen) {
                if (cutIsNoCharacter) return stop(Stop::kNoCharacter, 1);
                return stop(Stop::kCut);
            }
            const unsigned char t = in[r.read + 1];
            // Each row holds 189 entries, one for each trail byte 0x40-0xFC. For example, 0x82
            // 0xA0 reads index 1*189+0x60=285.
            cp = t < 0x40 || t > 0xFC ? kNone : kDouble[LeadRow(c) * 189 + (t - 0x40)];
            // Both bytes of a pair without a character are skipped together.
            if (cp == kNone) return stop(Stop::kNoCharacter, 2);
            length = 2;
        }
        const std::size_t n = Utf8Length(cp);
        // The room is checked before anything is written, so `read` stays at the character's start
        // and a retry with more room repeats it.
        if (outLen - r.written < n) return stop(Stop::kOutOfRoom);
        PutUtf8(cp, out + r.written);
        r.written += n;
        r.read += length;
    }
    return r;
}

Converted FromUtf8(const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outLen) {
    Converted r;
    const auto stop = [&r](Stop why, std::size_t skip = 0) { return Stopped(r, why, skip); };
    while (r.read < inLen) {
        const unsigned char c = in[r.read];
        if (c < 0x80) {
            if (r.written == outLen) return stop(Stop::kOutOfRoom);
            out[r.written++] = c;
            ++r.read;
            continue;
        }
        const Utf8Char u = ReadUtf8(in + r.read, inLen - r.read);
        // Malformed UTF-8 and code points the code page lacks both stop with kNoCharacter. Skip is
        // the malformed byte count or the whole sequence's length.
        const std::uint16_t form = u.length == 0 ? kNone : FormOf(u.cp);
        if (form == kNone) return stop(Stop::kNoCharacter, u.length == 0 ? u.malformed : u.length);
        // Forms below 0x100 are single bytes; larger ones are written high byte first.
        const std::size_t n = form < 0x100 ? 1 : 2;
        if (outLen - r.written < n) return stop(Stop::kOutOfRoom);
        if (n == 2) out[r.written++] = static_cast<unsigned char>(form >> 8);
        out[r.written++] = static_cast<unsigned char>(form & 0xFF);
        r.read += u.length;
    }
    return r;
}

// Reads one character as ToUtf8 would, without output, then looks up the form FromUtf8 would write
// for it; that form may differ from the bytes read.
Stored StoredForm(const unsigned char* in, std::size_t inLen) {
    if (inLen == 0) return {};
    const unsigned char c = in[0];
    Stored s{1, kSingle[c], kNoForm};
    if (s.cp == kNone) {
        if (!IsSjisLead(c) || inLen < 2 || in[1] < 0x40 || in[1] > 0xFC) return {};
        s = {2, kDouble[LeadRow(c) * 189 + (in[1] - 0x40)], kNoForm};
        if (s.cp == kNone) return {};
    }
    s.form = FormOf(s.cp);
    return s;
}

// 0xF700 plus a byte is at most U+F7FF, so it always takes three UTF-8 bytes and `out` must hold
// kKeptByteLength.
void PutKeptByte(unsigned char byte, unsigned char* out) { PutUtf8(kKeptByteBase + byte, out); }

int KeptByte(const unsigned char* in, std::size_t inLen) {
    const Utf8Char u = ReadUtf8(in, inLen);
    // Only a well-formed three-byte sequence in U+F700-U+F7FF counts. For example, EF 9C 81
    // decodes to U+F701 and gives 1.
    if (u.length != kKeptByteLength || u.cp < kKeptByteBase || u.cp > kKeptByteBase + 0xFF) return -1;
    return static_cast<int>(u.cp - kKeptByteBase);
}

// Each 0xEF is tried in turn, and the first kept byte found ends the search.
bool HoldsKeptByte(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    // Every stand-in starts with the lead byte of U+F000..U+FFFF.
    for (std::size_t at = utf8.find('\xEF'); at != std::string_view::npos; at = utf8.find('\xEF', at + 1))
        if (KeptByte(bytes + at, utf8.size() - at) >= 0) return true;
    return false;
}

}  // namespace pebble::cp932
