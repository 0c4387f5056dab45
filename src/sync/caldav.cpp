/*
 * Finds, lists, reads and writes one CalDAV calendar collection through the shared HttpClient.
 * Discover walks from any address to one calendar: the address itself if it is a calendar, else
 * its principal (or the one named at /.well-known/caldav), then the principal's calendar-home-set,
 * then a depth-1 listing of that home. List prefers a sync-collection REPORT with the last run's
 * token and falls back to a getctag check and a getetag listing. Fetch reads hrefs with
 * calendar-multiget in batches, and Put and Delete carry ETag preconditions.
 */
#include "sync/caldav.hpp"

#include "sync/dav_xml.hpp"

namespace pebble {

namespace {

// Hrefs per calendar-multiget REPORT: 120 hrefs go out as 50, 50 and 20.
constexpr std::size_t kBatch = 50;
// Redirects followed before giving up, so at most six requests.
constexpr int kMaxRedirects = 5;

// Asked of the given address and of the home listing: enough to tell a calendar, name it, find
// principal and home, and see whether sync-collection and getctag are offered.
const std::vector<std::string> kCollectionProps = {"D:resourcetype",      "D:displayname", "D:current-user-principal",
                                                   "C:calendar-home-set", "CS:getctag",    "D:supported-report-set",
                                                   "D:sync-token"};

// Paths compare with a trailing slash, so "/cal/work" and "/cal/work/" are the same collection; an
// empty string becomes "/".
std::string WithSlash(std::string url) {
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

// The path of a URL or href, for comparing the two.
std::string PathOf(const std::string& url) {
    const auto scheme = url.find("://");
    const auto slash = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
    return slash == std::string::npos ? "/" : WithSlash(url.substr(slash));
}

Collection CollectionOf(const std::string& url, const dav::Response& r) {
    const auto prop = [&](const char* name) {
        const auto it = r.props.find(name);
        return it == r.props.end() ? std::string() : it->second;
    };
    return {WithSlash(url), prop("displayname"), r.syncCollection, prop("getctag")};
}

}  // namespace

// For status 0 the transport error made by HttpClient already begins with the URL, so the prefix
// is added only when absent, avoiding "u: u: ...".
std::string Failure(const HttpResponse& r, const std::string& what) {
    if (r.status == 0) return r.error.starts_with(what + ": ") ? r.error : what + ": " + r.error;  // named once
    if (r.status == 401) return what + ": the server refused the login (401)";
    if (r.status == 403) return what + ": not allowed (403)";
    return what + ": the server answered " + std::to_string(r.status);
}

HttpResponse CalDav::Send(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                          const std::string& body) {
    return http_.Send(method, url, headers, body);
}

// `url` is left at wherever the redirects led, so the caller resolves hrefs against the place that
// answered; each hop re-sends the same PROPFIND, and a 3xx without a Location is returned as is.
HttpResponse CalDav::Propfind(std::string& url, int depth, const std::vector<std::string>& props) {
    HttpResponse r;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        r = Send("PROPFIND", url, {"Depth: " + std::to_string(depth), "Content-Type: application/xml; charset=utf-8"},
                 dav::PropfindBody(props));
        const bool redirect =
            r.status == 301 || r.status == 302 || r.status == 303 || r.status == 307 || r.status == 308;
        if (!redirect || r.location.empty()) return r;
        url = r.location;  // the same PROPFIND at the new place
    }
    r.status = 0;
    r.error = url + ": too many redirects";
    return r;
}

Discovery CalDav::Discover(const CalendarQuery& query) {
    const std::string& address = query.url;
    const std::string& choice = query.choice;
    Discovery out;
    std::string url = address;
    HttpResponse r = Propfind(url, 0, kCollectionProps);
    dav::MultiStatus ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
    // Only a refused login or no answer at all stop here; other statuses such as 404 leave `ms`
    // empty and fall through to the well-known lookup.
    if (r.status == 401 || (r.status == 0 && !r.error.empty())) {
        out.error = Failure(r, address);
        return out;
    }
    // The address is itself a calendar and no choice was given: it is the answer, without looking
    // at the account.
    if (ms.ok && !ms.responses.empty() && ms.responses.front().calendar && choice.empty()) {
        out.found = CollectionOf(url, ms.responses.front());
        return out;
    }
    // An account or server address: the principal, then its calendars.
    std::string principal;
    if (ms.ok && !ms.responses.empty()) {
        const auto& props = ms.responses.front().props;
        // A calendar-home-set on the address means the address is the principal; else
        // current-user-principal names it, possibly as a relative href.
        if (auto it = props.find("calendar-home-set"); it != props.end()) principal = url;
        else if (auto p = props.find("current-user-principal"); p != props.end())
            principal = ResolveUrl(url, p->second);
    }
    if (principal.empty()) {
        url = ResolveUrl(address, "/.well-known/caldav");
        r = Propfind(url, 0, kCollectionProps);
        ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
        if (!ms.ok || ms.responses.empty() || !ms.responses.front().props.contains("current-user-principal")) {
            out.error = r.status == 207 ? address + ": no CalDAV account found there" : Failure(r, url);
            return out;
        }
        principal = ResolveUrl(url, ms.responses.front().props.at("current-user-principal"));
    }
    r = Propfind(principal, 0, {"C:calendar-home-set"});
    ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
    if (!ms.ok || ms.responses.empty() || !ms.responses.front().props.contains("calendar-home-set")) {
        out.error = r.status == 207 ? principal + ": no calendar-home-set" : Failure(r, principal);
        return out;
    }
    std::string home = ResolveUrl(principal, ms.responses.front().props.at("calendar-home-set"));
    r = Propfind(home, 1, kCollectionProps);
    ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
    if (!ms.ok) {
        out.error = Failure(r, home);
        return out;
    }
    for (const dav::Response& resp : ms.responses)
        if (resp.calendar) out.calendars.push_back(CollectionOf(ResolveUrl(home, resp.href), resp));
    std::vector<Collection> picked;
    for (const Collection& c : out.calendars)
        if (choice.empty() || c.name == choice || PathOf(c.url) == PathOf(choice) ||
            PathOf(c.url).ends_with("/" + WithSlash(choice)))
            picked.push_back(c);
    if (picked.size() == 1) {
        out.found = picked.front();
        return out;
    }
    // None or several matched: the error lists every calendar as "name (path)", and out.calendars
    // stays filled for the caller.
    std::string names;
    for (const Collection& c : out.calendars)
        names += (names.empty() ? "" : ", ") + c.name + " (" + PathOf(c.url) + ")";
    out.error = picked.empty() ? (choice.empty() ? home + ": no calendar" : "no calendar named " + choice)
                               : "several calendars";
    if (!names.empty()) out.error += "; the account has: " + names + "; choose one with --calendar";
    return out;
}

Listing CalDav::List(const Collection& collection, const CollectionMarks& last) {
    const std::string& token = last.token;
    Listing out;
    if (collection.syncCollection) {
        // First the stored token, then, if the server rejects it, an empty token for a full
        // listing; with no stored token only the full listing is tried.
        std::vector<std::string> tries = {token};
        if (!token.empty()) tries.emplace_back();
        for (const std::string& t : tries) {
            const HttpResponse r =
                Send("REPORT", collection.url, {"Depth: 1", "Content-Type: application/xml; charset=utf-8"},
                     dav::SyncCollectionBody(t));
            // 403/409 valid-sync-token: the token expired; a full listing follows.
            if ((r.status == 403 || r.status == 409 || r.status == 400) && !t.empty()) continue;
            const dav::MultiStatus ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
            if (!ms.ok) {
                out.error = Failure(r, collection.url);
                return out;
            }
            // True only when the stored token was accepted; items then holds just the changed
            // hrefs.
            out.incremental = !t.empty();
            out.token = ms.syncToken;
            for (const dav::Response& resp : ms.responses) {
                // The collection's own entry may appear in the report and is skipped.
                if (PathOf(resp.href) == PathOf(collection.url)) continue;
                // Status 404 on a response marks an item deleted since the token; others carry
                // their new ETag.
                if (resp.status == 404) out.removed.push_back(resp.href);
                else if (const auto e = resp.props.find("getetag"); e != resp.props.end())
                    out.items[resp.href] = e->second;
            }
            return out;
        }
    }
    std::string url = collection.url;
    HttpResponse r = Propfind(url, 0, {"CS:getctag"});
    dav::MultiStatus ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
    if (ms.ok && !ms.responses.empty()) out.ctag = ms.responses.front().props["getctag"];
    // An empty ctag never counts as unchanged, so the full listing runs then; out.ctag is returned
    // either way for the next run.
    if (!out.ctag.empty() && out.ctag == last.ctag) {
        out.unchanged = true;
        return out;
    }
    r = Propfind(url, 1, {"D:resourcetype", "D:getetag"});
    ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
    if (!ms.ok) {
        out.error = Failure(r, collection.url);
        return out;
    }
    for (const dav::Response& resp : ms.responses)
        if (PathOf(resp.href) != PathOf(collection.url))
            if (const auto e = resp.props.find("getetag"); e != resp.props.end()) out.items[resp.href] = e->second;
    return out;
}

std::map<std::string, Fetched> CalDav::Fetch(const Collection& collection, const std::vector<std::string>& hrefs,
                                             std::string& error) {
    std::map<std::string, Fetched> out;
    // Answers are filed under the name asked for, whichever form the server writes.
    std::map<std::string, std::string> asked;
    for (const std::string& h : hrefs) asked[HrefKey(collection.url, h)] = h;
    for (std::size_t from = 0; from < hrefs.size(); from += kBatch) {
        const std::vector<std::string> batch(
            hrefs.begin() + static_cast<std::ptrdiff_t>(from),
            hrefs.begin() + static_cast<std::ptrdiff_t>(std::min(from + kBatch, hrefs.size())));
        const HttpResponse r =
            Send("REPORT", collection.url, {"Depth: 1", "Content-Type: application/xml; charset=utf-8"},
                 dav::MultigetBody(batch));
        const dav::MultiStatus ms = r.status == 207 ? dav::ParseMultiStatus(r.body) : dav::MultiStatus{};
        // A failed batch ends the fetch: `error` is set and items from earlier batches are still
        // returned.
        if (!ms.ok) {
            error = Failure(r, collection.url);
            return out;
        }
        for (const dav::Response& resp : ms.responses) {
            const auto data = resp.props.find("calendar-data");
            if (resp.status != 200 || data == resp.props.end()) continue;
            const auto etag = resp.props.find("getetag");
            const auto name = asked.find(HrefKey(collection.url, resp.href));
            out[name == asked.end() ? resp.href : name->second] = {etag == resp.props.end() ? "" : etag->second,
                                                                   data->second};
        }
    }
    return out;
}

HttpResponse CalDav::Put(const Collection& collection, const std::string& href, const std::string& etag,
                         const std::string& text) {
    // With If-None-Match: * a server that honours it refuses a PUT onto an existing name, and with
    // If-Match one onto a changed version, instead of overwriting.
    return Send("PUT", ResolveUrl(collection.url, href),
                {"Content-Type: text/calendar; charset=utf-8", etag.empty() ? "If-None-Match: *" : "If-Match: " + etag},
                text);
}

HttpResponse CalDav::Delete(const Collection& collection, const std::string& href, const std::string& etag) {
    return Send("DELETE", ResolveUrl(collection.url, href), {"If-Match: " + etag}, "");
}

}  // namespace pebble
