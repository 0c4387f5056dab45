/*
 * Tests how the text a sync child program prints is read into a SyncReport, how a failure line
 * written by FailedLine reads back, and which Japanese messages and questions a report gives. The
 * helpers Ok, Failed and Refused each build the expected report of one outcome and leave every
 * other field at its default, so EXPECT_EQ compares whole reports. ReadSyncReport takes the output
 * and a fallback error, here "ended", which stands in when no result line or no detail was
 * printed.
 */
#include "core/sync/sync_report.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

// Shaped like a sha256// pin: 43 characters and one '=' make the length of a base64 SHA-256
// digest.
const std::string kKey = "sha256//" + std::string(43, 'K') + "=";

// The conflict count is given apart from the conflict items, so a case states both as the result
// line and the conflict lines give them.
SyncReport Ok(int here, int server, int conflicts, std::vector<std::string> conflictItems = {},
              std::vector<std::string> unsent = {}) {
    SyncReport r;
    r.ok = true;
    r.here = here;
    r.server = server;
    r.conflicts = conflicts;
    r.conflictItems = std::move(conflictItems);
    r.unsent = std::move(unsent);
    return r;
}

// The defaults match what a bare "result failed" line reads as: reason kOther, status 0, no pin.
SyncReport Failed(std::string error, SyncFailure reason = SyncFailure::kOther, int status = 0, std::string pin = {}) {
    SyncReport r;
    r.error = std::move(error);
    r.reason = reason;
    r.status = status;
    r.pin = std::move(pin);
    return r;
}

// Neither ok nor error is set: a refused delete is its own outcome, not a failure.
SyncReport Refused(int goneHere, int goneServer, int known) {
    SyncReport r;
    r.refusedDelete = true;
    r.goneHere = goneHere;
    r.goneServer = goneServer;
    r.known = known;
    return r;
}

TEST(SyncReport, ReadsTheResultLineConflictsAndWhatWasNotSent) {
    const struct {
        std::string output;
        SyncReport expected;
    } cases[] = {
        {"+ here 2005-03-22 09:00 dentist\nresult ok here=1 server=0 conflicts=0\n", Ok(1, 0, 0)},
        {"conflict: 2005-03-21 10:00 room 3: both versions kept\r\n"
         "! 2005-03-23 memo 𠮷: not sent\r\nresult ok here=0 server=2 conflicts=1\r\n",
         Ok(0, 2, 1, {"2005-03-21 10:00 room 3"}, {"2005-03-23 memo 𠮷: not sent"})},
        // Lines of older programs: no reason, the rest is the reason.
        {"result failed http://127.0.0.1:1/: the server refused the login (401)\n",
         Failed("http://127.0.0.1:1/: the server refused the login (401)")},
        {"result failed reason=login http://127.0.0.1:1/: the server refused the login (401)\n",
         Failed("http://127.0.0.1:1/: the server refused the login (401)", SyncFailure::kLogin)},
        {"result failed reason=server status=503 http://a/: the server answered 503\n",
         Failed("http://a/: the server answered 503", SyncFailure::kServer, 503)},
        {"result failed reason=untrusted pin=" + kKey + " https://a/: SSL peer certificate was not OK\n",
         Failed("https://a/: SSL peer certificate was not OK", SyncFailure::kUntrusted, 0, kKey)},
        // An unknown word of a newer program is no reason, and a field-like detail stays the detail.
        {"result failed reason=quota status=x=1 full\n", Failed("full")},
        {"result failed reason=network\n", Failed("ended", SyncFailure::kNetwork)},
        {"result failed\n", Failed("ended")},
        {"result refused-delete gone-here=0 gone-server=5 known=6\n", Refused(0, 5, 6)},
        // Killed before its result: a failure, whatever it printed before.
        {"+ here 2005-03-22 09:00 dentist\n", Failed("ended")},
        {"", Failed("ended")},
    };
    // The output is streamed on failure so the failing case is visible.
    for (const auto& c : cases) EXPECT_EQ(ReadSyncReport(c.output, "ended"), c.expected) << c.output;
}

// Every listed reason is written with the same status 502 and pin, so FailedLine must carry both
// whatever the reason.
TEST(SyncReport, FailedLineReadsBackAsItsReason) {
    for (const SyncFailure reason :
         {SyncFailure::kOther, SyncFailure::kNetwork, SyncFailure::kLogin, SyncFailure::kForbidden,
          SyncFailure::kServer, SyncFailure::kUntrusted, SyncFailure::kPlainHttp, SyncFailure::kKeyring}) {
        const SyncReport read =
            ReadSyncReport(FailedLine({.reason = reason, .status = 502, .pin = kKey}, "x: why") + "\n", "ended");
        // FailureWord names the reason when the round trip breaks.
        EXPECT_EQ(read, Failed("x: why", reason, 502, kKey)) << FailureWord(reason);
    }
}

TEST(SyncReport, TextNamesTheCountsTheConflictsDaysAndTheReasonInJapanese) {
    // Here 1 and server 2 become the two counts of the first line; the one unsent item becomes "1
    // 件" in the last line.
    const SyncReport ok = Ok(1, 2, 1, {"2005-03-21 10:00 room 3"}, {"x: not sent"});
    EXPECT_EQ(SyncReportText(ok),
              "同期しました（こちらへ 1 件、サーバーへ 2 件）\n"
              "両方で変更されたので両方残しました：2005-03-21 10:00 room 3\n"
              "サーバーへ送れなかった変更が 1 件あります");
    const struct {
        SyncReport report;
        const char* text;
    } failures[] = {
        {Failed("lock held"), "同期できませんでした：lock held"},
        {Failed("x: Couldn't connect", SyncFailure::kNetwork), "同期できませんでした：サーバーに接続できません"},
        {Failed("x: 401", SyncFailure::kLogin),
         "同期できませんでした：サーバーがログインを拒みました（ユーザー名かパスワードが違います）"},
        {Failed("x: 500", SyncFailure::kServer, 500), "同期できませんでした：サーバーがエラーを返しました（500）"},
        {Failed("x", SyncFailure::kUntrusted), "同期できませんでした：サーバーの証明書を確かめられません"},
    };
    // Only kOther shows the error as it stands; every other reason listed replaces the detail with
    // a fixed sentence, and kServer adds its status, e.g. 500.
    for (const auto& f : failures) EXPECT_EQ(SyncReportText(f.report), f.text);
    // Of 4 events known from the last sync, 3 are gone here and all 4 on the server.
    const SyncReport both = Refused(3, 4, 4);
    EXPECT_EQ(SyncReportText(both),
              "同期を止めています：前回の同期の 4 件のうち、こちらで 3 件、サーバーで 4 件の予定が消えました");
    // The question swaps the sides: the 3 gone here would be deleted from the server, the 4 gone
    // on the server deleted here.
    EXPECT_NE(ForceDeleteQuestion(both).find("同期を続けるとサーバーから 3 件、こちらから 4 件の予定を削除します"),
              std::string::npos);
}

// Asked only when trust would help, and again only for another key.
TEST(SyncReport, TrustIsAskedForAnUnknownKeyOrPlainHttp) {
    const SyncReport untrusted = Failed("x", SyncFailure::kUntrusted, 0, kKey);
    // An empty third argument means no key was trusted before; the question names the server and
    // puts the key on a line of its own.
    const std::string first = TrustQuestion(untrusted, "https://dav.test/", "", false);
    EXPECT_NE(first.find("サーバー「https://dav.test/」の証明書は"), std::string::npos) << first;
    EXPECT_NE(first.find("\n" + kKey + "\n"), std::string::npos) << first;
    // A stored key other than the one read gives the "changed from what you trusted" wording.
    const std::string changed = TrustQuestion(untrusted, "https://dav.test/", "sha256//old=", false);
    EXPECT_NE(changed.find("前に信頼したものから変わりました"), std::string::npos) << changed;
    EXPECT_EQ(TrustQuestion(untrusted, "https://dav.test/", kKey, false), "");  // that key failed for another reason
    EXPECT_EQ(TrustQuestion(Failed("x", SyncFailure::kUntrusted), "https://dav.test/", "", false), "");  // no key read
    const SyncReport http = Failed("x", SyncFailure::kPlainHttp);
    EXPECT_NE(TrustQuestion(http, "http://dav.test/", "", false).find("「http://dav.test/」は暗号化しない http"),
              std::string::npos);
    // With the last argument true, plain http asks nothing.
    EXPECT_EQ(TrustQuestion(http, "http://dav.test/", "", true), "");
    // A failure of another reason never asks about trust.
    EXPECT_EQ(TrustQuestion(Failed("x", SyncFailure::kLogin), "https://dav.test/", "", false), "");
}

}  // namespace
}  // namespace pebble
