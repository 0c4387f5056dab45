#pragma once
// One calendar collection on a CalDAV server: finding it from a server or
// account address, listing its items (sync-collection with a token where the
// server offers it, else getctag and a getetag listing), reading them in
// batches (calendar-multiget) and writing them with preconditions.
#include <map>
#include <string>
#include <vector>

#include "sync/http_client.hpp"

namespace pebble {

struct Collection {
    std::string url;  // absolute, ends with '/'
    std::string name;
    bool syncCollection = false;
    std::string ctag;
};

struct Discovery {
    std::string error;  // UTF-8, when no single calendar was found
    Collection found;
    std::vector<Collection> calendars;  // every calendar seen at the account
};

struct Listing {
    std::string error;                         // UTF-8, when the listing failed
    bool incremental = false;                  // only changes since the token: others are unchanged
    bool unchanged = false;                    // the ctag says nothing changed
    std::map<std::string, std::string> items;  // href -> ETag (all, or the changed ones)
    std::vector<std::string> removed;          // hrefs gone (incremental only)
    std::string token, ctag;                   // to keep for the next sync
};

struct Fetched {
    std::string etag, text;
};

// Where to find the calendar: a server, account or calendar address, and,
// when the address is not a calendar's, the calendar to pick by display
// name or path (empty: the only one).
struct CalendarQuery {
    std::string url;
    std::string choice{};
};

// What the last sync kept of the collection.
struct CollectionMarks {
    std::string token;  // the sync-collection token
    std::string ctag;
};

class CalDav {
public:
    explicit CalDav(HttpClient& http) : http_(http) {}

    Discovery Discover(const CalendarQuery& query);
    Listing List(const Collection& collection, const CollectionMarks& last);
    // Items by href, read in batches; those the server no longer has are left out.
    std::map<std::string, Fetched> Fetch(const Collection& collection, const std::vector<std::string>& hrefs,
                                         std::string& error);
    // etag empty: create only (If-None-Match: *), else change only that version (If-Match).
    HttpResponse Put(const Collection& collection, const std::string& href, const std::string& etag,
                     const std::string& text);
    HttpResponse Delete(const Collection& collection, const std::string& href, const std::string& etag);

private:
    HttpResponse Propfind(std::string& url, int depth, const std::vector<std::string>& props);
    HttpResponse Send(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                      const std::string& body);

    HttpClient& http_;
};

// What a failed answer tells the user.
std::string Failure(const HttpResponse& r, const std::string& what);

}  // namespace pebble
