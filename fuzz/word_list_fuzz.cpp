/*
 * Fuzzer entry: each input's bytes go to CheckWordList as a word-list file.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pebble::fuzz::CheckWordList(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
