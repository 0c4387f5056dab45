/*
 * Computes a libcurl-style public-key pin for a server. LeafCertificate opens a TLS connection
 * with certificate checks off and takes the server's certificate as PEM from libcurl's certificate
 * info, returning empty on any failure. ServerKeyPin parses that PEM, DER-encodes the
 * certificate's public key, and returns "sha256//" followed by the base64 SHA-256 digest of it.
 */
#include "sync/server_key.hpp"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <memory>
#include <string_view>

namespace pebble {

namespace {

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};

// The server's own certificate (the first of its chain) as PEM.
std::string LeafCertificate(const std::string& url) {
    std::unique_ptr<CURL, CurlFree> c(curl_easy_init());
    if (!c) return {};
    curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "https");
    // Connect only: the handshake completes and no request is sent.
    curl_easy_setopt(c.get(), CURLOPT_CONNECT_ONLY, 1L);
    // Without verification, the key of a server no authority vouches for can still be read;
    // CERTINFO then fills in the chain.
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(c.get(), CURLOPT_CERTINFO, 1L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 20L);
    if (curl_easy_perform(c.get()) != CURLE_OK) return {};
    curl_certinfo* info = nullptr;
    if (curl_easy_getinfo(c.get(), CURLINFO_CERTINFO, &info) != CURLE_OK || info == nullptr || info->num_of_certs < 1)
        return {};
    constexpr std::string_view kCert = "Cert:";
    // certinfo[0] is the server's own certificate; each of its fields is a "name:value" text, and
    // the one named Cert holds the PEM.
    for (const curl_slist* field = info->certinfo[0]; field != nullptr; field = field->next) {
        const std::string_view text = field->data;
        if (text.starts_with(kCert)) return std::string(text.substr(kCert.size()));
    }
    return {};
}

}  // namespace

std::string ServerKeyPin(const std::string& url) {
    const std::string pem = LeafCertificate(url);
    if (pem.empty()) return {};
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    std::unique_ptr<X509, X509Free> cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!cert) return {};
    unsigned char* der = nullptr;
    // With der null, i2d allocates the buffer, which OPENSSL_free releases below.
    const int size = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert.get()), &der);
    if (size <= 0) return {};
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(der, static_cast<size_t>(size), digest);
    OPENSSL_free(der);
    // Base64 of 32 bytes is 4*((32+2)/3) = 44 characters, plus the NUL that EVP_EncodeBlock
    // writes: 45.
    unsigned char base64[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(base64, digest, SHA256_DIGEST_LENGTH);
    return "sha256//" + std::string(reinterpret_cast<const char*>(base64), static_cast<size_t>(length));
}

}  // namespace pebble
