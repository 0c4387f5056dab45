/*
 * Sends one HTTP request at a time on a single libcurl easy handle, reset before each request
 * while its connections can be reused. Send checks the address with Refusal, Perform does the
 * transfer, and Send then classifies the status into trouble_, which is cleared on each call and
 * so describes only the last request. Perform never follows redirects but hands back the Location,
 * and switches to Digest once a server offers it. ResolveUrl and HrefKey use libcurl's URL parser
 * to resolve hrefs against a base.
 */
#include "sync/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "sync/server_key.hpp"

namespace pebble {

namespace {

// libcurl's write callback appends each body chunk; returning fewer bytes than given would make
// libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Called for each header line; only ETag, matched without regard to case, is kept, trimmed of
// spaces and the trailing CRLF, so ETag: "42" stores "42" with its quotes.
size_t Header(char* data, size_t size, size_t count, void* target) {
    const std::string line(data, size * count);
    auto* response = static_cast<HttpResponse*>(target);
    const auto colon = line.find(':');
    if (colon != std::string::npos && Lower(line.substr(0, colon)) == "etag") {
        std::string value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r\n");
        response->etag = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    }
    return size * count;
}

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return {};
    std::string out = text;
    curl_free(text);
    return out;
}

// Certificate or pin failures mean the server is not trusted; failures to reach or talk to it are
// network trouble; anything else is kOther.
SyncFailure ReasonOf(CURLcode rc) {
    switch (rc) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return SyncFailure::kUntrusted;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PARTIAL_FILE: return SyncFailure::kNetwork;
    default: return SyncFailure::kOther;
    }
}

// A refused login, a refused request or the server's error; statuses a run
// deals with itself (a changed item, a taken name, redirects) are none.
SyncFailure ReasonOf(long status) {
    if (status == 401) return SyncFailure::kLogin;
    if (status == 403) return SyncFailure::kForbidden;
    if (status >= 400 && status != 409 && status != 412) return SyncFailure::kServer;
    return SyncFailure::kOther;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)), curl_(curl_easy_init()) {}

HttpClient::~HttpClient() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

std::string HttpClient::Refusal(const std::string& url) const {
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return url + ": not an address";
    const std::string scheme = Lower(Part(u.get(), CURLUPART_SCHEME));
    const std::string host = Lower(Part(u.get(), CURLUPART_HOST));
    // https always passes; http only to this machine by name or loopback address, or with
    // allowHttp; any other scheme, or text libcurl cannot parse, is refused.
    if (scheme == "https") return {};
    if (scheme != "http") return url + ": only https (or http) addresses";
    if (options_.allowHttp || host == "localhost" || host == "127.0.0.1" || host == "[::1]") return {};
    return url +
           ": plain http to another machine would send the password readable on the way; use https or "
           "--allow-http";
}

HttpResponse HttpClient::Send(const std::string& method, const std::string& url,
                              const std::vector<std::string>& headers, const std::string& body) {
    trouble_ = {};
    HttpResponse response;
    if (std::string why = Refusal(url); !why.empty()) {
        trouble_.reason = SyncFailure::kPlainHttp;
        response.error = why;
        return response;
    }
    response = Perform(method, url, headers, body);
    // Status 0 means Perform already set trouble_ from the libcurl error; a real answer is
    // classified here, and the number is kept only for kServer.
    if (response.status != 0) {
        trouble_.reason = ReasonOf(response.status);
        if (trouble_.reason == SyncFailure::kServer) trouble_.status = response.status;
    }
    return response;
}

HttpResponse HttpClient::Perform(const std::string& method, const std::string& url,
                                 const std::vector<std::string>& headers, const std::string& body) {
    HttpResponse response;
    CURL* c = static_cast<CURL*>(curl_);
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, options_.timeoutSeconds);
    if (!options_.user.empty()) {
        // Basic at once (one request, not a refused one first); a server that
        // asks for Digest gets it from then on.
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, digest_ ? CURLAUTH_BASIC | CURLAUTH_DIGEST : CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, options_.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, options_.password.c_str());
    }
    if (!options_.pin.empty()) {
        // The pinned key is the trust: no authority signed a self-signed server's certificate.
        curl_easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, options_.pin.c_str());
        // With peer verification off, a key other than the pin fails the transfer as
        // CURLE_SSL_PINNEDPUBKEYNOTMATCH, which ReasonOf makes kUntrusted.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
    }
    // POSTFIELDS sends the body without copying it, so body must outlive curl_easy_perform; a PUT
    // always gets a body, even an empty one, with its size set.
    if (!body.empty() || method == "PUT") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    if (method == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    // An empty Expect: stops libcurl adding Expect: 100-continue to larger bodies, which would
    // mean waiting for the server's go-ahead.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);
    const CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(list);
    if (rc != CURLE_OK) {
        response.error = url + ": " + curl_easy_strerror(rc);
        trouble_.reason = ReasonOf(rc);
        // For an untrusted server, ServerKeyPin reads the key it showed, and that key is kept in
        // trouble_.pin.
        if (trouble_.reason == SyncFailure::kUntrusted) trouble_.pin = ServerKeyPin(url);
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    long offered = 0;
    // A 401 from a server offering Digest turns digest_ on and repeats the request once with Basic
    // or Digest allowed; later requests start that way, and the set flag prevents a second retry.
    if (response.status == 401 && !digest_ && !options_.user.empty() &&
        curl_easy_getinfo(c, CURLINFO_HTTPAUTH_AVAIL, &offered) == CURLE_OK && (offered & CURLAUTH_DIGEST) != 0) {
        digest_ = true;
        return Perform(method, url, headers, body);
    }
    char* location = nullptr;
    // REDIRECT_URL holds where a 3xx points even though it was not followed; Propfind re-sends
    // there.
    if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
        response.location = location;
    return response;
}

std::string ResolveUrl(const std::string& base, const std::string& reference) {
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (curl_url_set(u.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return reference;
    if (curl_url_set(u.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) return reference;
    return Part(u.get(), CURLUPART_URL);
}

std::string HrefKey(const std::string& base, const std::string& reference) {
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (curl_url_set(u.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(u.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK)
        return reference;
    return Part(u.get(), CURLUPART_PATH, CURLU_URLDECODE);
}

}  // namespace pebble
