#pragma once
// Line breaks of memos: the memo box and the day record work with CR LF, the
// month file holds single line feeds. An XML reader turns every CR LF of a
// text into LF anyway, so the file stores the form every reader agrees on
// and the CR comes back on reading.
#include <string>
#include <string_view>

namespace pebble {

// Every CR LF pair becomes a single LF; a lone CR stays.
std::string CrLfToLf(std::string_view text);

// Every LF becomes CR LF, so that a memo read back equals the one written.
std::string LfToCrLf(std::string_view text);

}  // namespace pebble
