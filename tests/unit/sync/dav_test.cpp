// CalDAV's XML as servers write it, and which addresses the sync may use,
// without a network.
#include <gtest/gtest.h>

#include "sync/dav_xml.hpp"
#include "sync/http_client.hpp"

namespace pebble {
namespace {

// Checks that elements are matched by their local name whatever prefix the server gives them:
// "getctag" sits under the x: prefix yet is stored as "getctag". Each response gets its href,
// status, props and the calendar and sync-collection flags read from resourcetype and
// supported-report-set.
TEST(DavXml, MultiStatusAsServersWriteIt) {
    // Prefixes of the server's own choosing, a removed member, a sync token,
    // a property not found, an href-valued property.
    const dav::MultiStatus ms = dav::ParseMultiStatus(
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" "
        "xmlns:x=\"http://calendarserver.org/ns/\">"
        "<response><href>/alice/cal/</href><propstat><prop><resourcetype><collection/><C:calendar/></resourcetype>"
        "<displayname>仕事</displayname><x:getctag>\"42\"</x:getctag><supported-report-set><supported-report><report>"
        "<sync-collection/></report></supported-report></supported-report-set></prop><status>HTTP/1.1 200 "
        "OK</status></propstat><propstat><prop><C:calendar-home-set/></prop><status>HTTP/1.1 404 Not "
        "Found</status></propstat></response>"
        "<response><href>/alice/cal/a.ics</href><propstat><prop><getetag>\"e1\"</getetag></prop>"
        "<status>HTTP/1.1 200 OK</status></propstat></response>"
        "<response><href>/alice/cal/gone.ics</href><status>HTTP/1.1 404 Not Found</status></response>"
        "<response><href>/</href><propstat><prop><current-user-principal><href>/alice/</href>"
        "</current-user-principal></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
        "<sync-token>http://radicale.org/ns/sync/abc</sync-token></multistatus>");
    ASSERT_TRUE(ms.ok);
    ASSERT_EQ(ms.responses.size(), 4u);
    EXPECT_TRUE(ms.responses[0].calendar);
    EXPECT_TRUE(ms.responses[0].syncCollection);
    EXPECT_EQ(ms.responses[0].props.at("displayname"), "仕事");
    EXPECT_EQ(ms.responses[0].props.at("getctag"), "\"42\"");
    // calendar-home-set was listed only inside a 404 propstat, so it must not show up as a
    // property.
    EXPECT_FALSE(ms.responses[0].props.contains("calendar-home-set"));
    EXPECT_EQ(ms.responses[1].props.at("getetag"), "\"e1\"");
    // A response with no propstat takes its status from its own status line, here 404 for the
    // removed member.
    EXPECT_EQ(ms.responses[2].status, 404);
    // A property whose value is an href element is stored as that href's text.
    EXPECT_EQ(ms.responses[3].props.at("current-user-principal"), "/alice/");
    EXPECT_EQ(ms.syncToken, "http://radicale.org/ns/sync/abc");

    // Each of these must give ok false: an empty body, an HTML page, a bare multistatus element,
    // and a document whose DOCTYPE declares an external entity that the body uses.
    for (const char* notOne : {"", "<html><body>a web page</body></html>", "<multistatus/>",
                               "<!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><m xmlns=\"DAV:\">&e;</m>"})
        EXPECT_FALSE(dav::ParseMultiStatus(notOne).ok) << notOne;
}

TEST(HttpClient, PlainHttpOnlyToThisMachineUnlessChosen) {
    HttpClient strict(HttpOptions{});
    HttpOptions chosen;
    chosen.allowHttp = true;
    HttpClient lax(chosen);
    for (const char* ok :
         {"https://dav.example.org/", "http://localhost:5232/", "http://127.0.0.1:5232/a/", "http://[::1]:5232/"}) {
        EXPECT_EQ(strict.Refusal(ok), "") << ok;
    }
    // Plain http to other hosts, including a literal IPv4 address, is refused, as are the ftp and
    // file schemes.
    for (const char* refused :
         {"http://dav.example.org/", "http://192.0.2.1/", "ftp://dav.example.org/", "file:///etc/"}) {
        EXPECT_NE(strict.Refusal(refused), "") << refused;
    }
    // allowHttp lifts only the http limit; a file address is still refused.
    EXPECT_EQ(lax.Refusal("http://dav.example.org/"), "");
    EXPECT_NE(lax.Refusal("file:///etc/"), "");
}

// ResolveUrl follows the usual reference rules. An href starting with "/" replaces the base's
// path, a relative one joins the base's last directory, and a full URL replaces the base.
TEST(HttpClient, AddressesTheServerWritesAreResolved) {
    EXPECT_EQ(ResolveUrl("https://h.example/dav/", "/alice/cal/"), "https://h.example/alice/cal/");
    EXPECT_EQ(ResolveUrl("https://h.example/alice/cal/", "a%20b.ics"), "https://h.example/alice/cal/a%20b.ics");
    EXPECT_EQ(ResolveUrl("https://h.example/", "https://other.example/x/"), "https://other.example/x/");
    // One name in the forms servers write it.
    for (const char* href : {"a%40b%20c.ics", "/alice/cal/a@b%20c.ics", "https://h.example/alice/cal/a%40b%20c.ics"})
        EXPECT_EQ(HrefKey("https://h.example/alice/cal/", href), "/alice/cal/a@b c.ics") << href;
    EXPECT_NE(HrefKey("https://h.example/alice/cal/", "a%40b.ics"), HrefKey("https://h.example/alice/cal/", "A@b.ics"));
}

}  // namespace
}  // namespace pebble
