#pragma once
// The WebDAV XML of CalDAV (RFC 4918, 4791, 6578): the bodies we send and
// what we read of a 207 Multi-Status.
#include <map>
#include <string>
#include <vector>

namespace pebble::dav {

struct Response {
    std::string href;                          // as the server wrote it (a path, percent-encoded)
    int status = 200;                          // of the response itself (404: gone, in a sync report)
    std::map<std::string, std::string> props;  // local name -> text (or the href inside), found (200) only
    bool calendar = false;                     // resourcetype holds a calendar
    bool syncCollection = false;               // supported-report-set lists sync-collection
};

struct MultiStatus {
    bool ok = false;  // a multistatus document
    std::vector<Response> responses;
    std::string syncToken;
};

MultiStatus ParseMultiStatus(const std::string& body);

// Request bodies.
std::string PropfindBody(const std::vector<std::string>& props);  // "D:getetag", "C:calendar-home-set", ...
std::string SyncCollectionBody(const std::string& token);
std::string MultigetBody(const std::vector<std::string>& hrefs);

}  // namespace pebble::dav
