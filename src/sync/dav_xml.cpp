/*
 * Reads a 207 Multi-Status with libxml2 into one Response per DAV:response, and writes request
 * bodies as plain strings. Elements are matched by namespace URI and local name, so any prefix the
 * server chooses works, and props are filed by local name only. Request bodies use the fixed D, C
 * and CS prefixes that kNamespaces declares on their root element.
 */
#include "sync/dav_xml.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace pebble::dav {

namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCalDav = "urn:ietf:params:xml:ns:caldav";

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool Is(const xmlNode* n, const char* ns, const char* name) {
    return n != nullptr && n->type == XML_ELEMENT_NODE && n->ns != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(n->ns->href), ns) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// All text below the node, trimmed of surrounding spaces and line breaks; whitespace only gives an
// empty string.
std::string Text(const xmlNode* n) {
    xmlChar* text = xmlNodeGetContent(n);
    std::string out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    const auto first = out.find_first_not_of(" \t\r\n");
    const auto last = out.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : out.substr(first, last - first + 1);
}

const xmlNode* Child(const xmlNode* n, const char* ns, const char* name) {
    for (const xmlNode* c = n->children; c != nullptr; c = c->next)
        if (Is(c, ns, name)) return c;
    return nullptr;
}

// The number after the first space: "HTTP/1.1 404 Not Found" gives 404; no space, or no number
// there, gives 0.
int StatusCode(const std::string& line) {  // "HTTP/1.1 404 Not Found"
    const auto space = line.find(' ');
    return space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
}

// Escapes &, < and >, which is enough for element text.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr const char* kNamespaces =
    " xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" xmlns:CS=\"http://calendarserver.org/ns/\"";

}  // namespace

MultiStatus ParseMultiStatus(const std::string& body) {
    MultiStatus out;
    // NONET keeps the parser off the network and NOERROR/NOWARNING keep libxml2 quiet; a malformed
    // body gives no document, and ok stays false.
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root == nullptr || !Is(root, kDav, "multistatus")) return out;
    out.ok = true;
    for (const xmlNode* r = root->children; r != nullptr; r = r->next) {
        if (Is(r, kDav, "sync-token")) out.syncToken = Text(r);
        if (!Is(r, kDav, "response")) continue;
        Response resp;
        for (const xmlNode* c = r->children; c != nullptr; c = c->next) {
            if (Is(c, kDav, "href")) resp.href = Text(c);
            else if (Is(c, kDav, "status")) resp.status = StatusCode(Text(c));
            if (!Is(c, kDav, "propstat")) continue;
            const xmlNode* status = Child(c, kDav, "status");
            const xmlNode* prop = Child(c, kDav, "prop");
            // A propstat reporting anything but 200 adds nothing, so props holds found values
            // only; a propstat with no status counts as found.
            if (prop == nullptr || (status != nullptr && StatusCode(Text(status)) != 200)) continue;
            for (const xmlNode* p = prop->children; p != nullptr; p = p->next) {
                if (p->type != XML_ELEMENT_NODE) continue;
                const std::string name = reinterpret_cast<const char*>(p->name);
                if (Is(p, kDav, "resourcetype")) {
                    resp.calendar = Child(p, kCalDav, "calendar") != nullptr;
                } else if (Is(p, kDav, "supported-report-set")) {
                    // Each supported-report wraps a report; sync-collection in any of them sets
                    // the flag.
                    for (const xmlNode* s = p->children; s != nullptr; s = s->next)
                        if (const xmlNode* rep = Child(s, kDav, "report"))
                            resp.syncCollection = resp.syncCollection || Child(rep, kDav, "sync-collection");
                } else if (const xmlNode* href = Child(p, kDav, "href")) {
                    resp.props[name] = Text(href);
                } else {
                    resp.props[name] = Text(p);
                }
            }
        }
        out.responses.push_back(std::move(resp));
    }
    return out;
}

std::string PropfindBody(const std::vector<std::string>& props) {
    std::string body = std::string(kHead) + "<D:propfind" + kNamespaces + "><D:prop>";
    // Names are written with their prefixes as given, e.g. "C:calendar-home-set" becomes
    // <C:calendar-home-set/>, so only D, C or CS prefixes work.
    for (const std::string& p : props) body += "<" + p + "/>";
    return body + "</D:prop></D:propfind>\n";
}

std::string SyncCollectionBody(const std::string& token) {
    // An empty token gives an empty sync-token element, which asks for a full initial listing;
    // sync-level 1 covers only the collection's direct members.
    return std::string(kHead) + "<D:sync-collection" + kNamespaces + "><D:sync-token>" + Escape(token) +
           "</D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop></D:sync-collection>\n";
}

std::string MultigetBody(const std::vector<std::string>& hrefs) {
    std::string body =
        std::string(kHead) + "<C:calendar-multiget" + kNamespaces + "><D:prop><D:getetag/><C:calendar-data/></D:prop>";
    for (const std::string& h : hrefs) body += "<D:href>" + Escape(h) + "</D:href>";
    return body + "</C:calendar-multiget>\n";
}

}  // namespace pebble::dav
