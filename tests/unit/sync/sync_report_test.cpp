#include "core/sync/sync_report.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(SyncReport, ReadsTheResultLineConflictsAndWhatWasNotSent) {
    const struct {
        const char* output;
        SyncReport expected;
    } cases[] = {
        {"+ here 2005-03-22 09:00 dentist\nresult ok here=1 server=0 conflicts=0\n", {true, 1, 0, 0, {}, {}, ""}},
        {"conflict: 2005-03-21 10:00 room 3: both versions kept\r\n"
         "! 2005-03-23 memo 𠮷: not sent\r\nresult ok here=0 server=2 conflicts=1\r\n",
         {true, 0, 2, 1, {"2005-03-21 10:00 room 3"}, {"2005-03-23 memo 𠮷: not sent"}, ""}},
        {"result failed http://127.0.0.1:1/: the server refused the login (401)\n",
         {false, 0, 0, 0, {}, {}, "http://127.0.0.1:1/: the server refused the login (401)"}},
        {"result failed\n", {false, 0, 0, 0, {}, {}, "ended"}},
        {"result refused-delete gone-here=0 gone-server=5 known=6\n", {false, 0, 0, 0, {}, {}, "", true, 0, 5, 6}},
        // Killed before its result: a failure, whatever it printed before.
        {"+ here 2005-03-22 09:00 dentist\n", {false, 0, 0, 0, {}, {}, "ended"}},
        {"", {false, 0, 0, 0, {}, {}, "ended"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSyncReport(c.output, "ended"), c.expected) << c.output;
}

TEST(SyncReport, TextNamesTheCountsTheConflictsDaysAndTheReason) {
    SyncReport ok{true, 1, 2, 1, {"2005-03-21 10:00 room 3"}, {"x: not sent"}, ""};
    EXPECT_EQ(SyncReportText(ok),
              "同期しました（こちらへ 1 件、サーバーへ 2 件）\n"
              "両方で変更されたので両方残しました: 2005-03-21 10:00 room 3\n"
              "サーバーへ送れなかった変更が 1 件あります");
    EXPECT_EQ(SyncReportText({false, 0, 0, 0, {}, {}, "no answer"}), "同期できませんでした: no answer");
    const SyncReport both{false, 0, 0, 0, {}, {}, "", true, 3, 4, 4};
    EXPECT_EQ(SyncReportText(both),
              "同期を止めています: 前回の同期の 4 件のうち、こちらで 3 件、サーバーで 4 件の予定が消えました");
    EXPECT_NE(ForceDeleteQuestion(both).find("同期を続けるとサーバーから 3 件、こちらから 4 件の予定を削除します"),
              std::string::npos);
}

}  // namespace
}  // namespace pebble
