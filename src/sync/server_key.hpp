#pragma once
// The public key a TLS server shows, read from a handshake that is trusted
// for nothing else: no request and no password go over it. The user may
// pin it to trust a server no authority vouches for.
#include <string>

namespace pebble {

// "sha256//BASE64" of the server certificate's public key (the form of
// --pin and of libcurl's pinning), or empty when none could be read.
std::string ServerKeyPin(const std::string& url);

}  // namespace pebble
