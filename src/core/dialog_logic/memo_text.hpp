#pragma once
// Line breaks of the free memo. The memo field shows single line feeds; the
// day record holds CR LF after "OK" and after a read, LF after "更新".
#include <string>
#include <string_view>

namespace pebble {

// Every CR LF pair becomes a single LF.
std::string CrLfToLf(std::string_view text);

// Every LF not already preceded by CR becomes CR LF.
std::string LfToCrLf(std::string_view text);

}  // namespace pebble
