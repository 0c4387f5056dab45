#pragma once
// HTTP for CalDAV through libcurl: TLS verified against the system's
// certificate store, or a self-signed server trusted by its pinned public
// key; plain HTTP only to this machine unless the user chose it; redirects
// never followed blindly (a PROPFIND must stay a PROPFIND at the new place).
#include <string>
#include <vector>

#include "core/sync/sync_report.hpp"

namespace pebble {

struct HttpOptions {
    std::string user, password;
    std::string pin;         // "sha256//BASE64" of the server's public key, or empty
    bool allowHttp = false;  // plain HTTP to another machine
    long timeoutSeconds = 60;
};

struct HttpResponse {
    long status = 0;    // 0: no answer (error says why)
    std::string error;  // UTF-8
    std::string body, etag, location;
};

// What went wrong with the last request, for the result line.
struct HttpTrouble {
    SyncFailure reason = SyncFailure::kOther;
    long status = 0;  // the server's, for kServer
    std::string pin;  // kUntrusted: the key the server showed
};

class HttpClient {
public:
    explicit HttpClient(HttpOptions options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Empty when the address may be used; else why not.
    std::string Refusal(const std::string& url) const;

    HttpResponse Send(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                      const std::string& body);
    const HttpTrouble& Trouble() const { return trouble_; }

private:
    HttpResponse Perform(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                         const std::string& body);

    HttpOptions options_;
    HttpTrouble trouble_;
    void* curl_;  // one handle: its connection is kept between requests
    bool digest_ = false;
};

// An address the server wrote (an href path or a whole URL) made absolute against `base`.
std::string ResolveUrl(const std::string& base, const std::string& reference);
// One item's name however the server wrote it ("a%40b.ics", "/cal/a@b.ics",
// a whole URL): its path, percent-decoded, for comparing names only.
std::string HrefKey(const std::string& base, const std::string& reference);

}  // namespace pebble
