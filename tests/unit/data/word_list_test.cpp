/*
 * Tests the two word lists kept as one entry per line in fixed files in the data folder. It checks
 * each list's path and save-failure message, and that loading drops empty lines. Saving writes CR
 * LF lines, and a failed save leaves the old file. The helpers AppendIfAbsent, SortWords and
 * RemoveAll edit a list in memory. A save that also receives the list as it was loaded merges with
 * the file, so two editors keep each other's changes.
 */
#include "core/data/word_list.hpp"

#include "support/data_fixture.hpp"

namespace pebble {
namespace {

using test::ReadBytes;
using test::WriteBytes;
using Words = std::vector<std::string>;

class WordListTest : public test::DataDirTest {};

TEST_F(WordListTest, PathsAndMessages) {
    EXPECT_EQ(WordListPath(dir_, WordList::Attributes), Path("scheduleAttributes.txt"));
    EXPECT_EQ(WordListPath(dir_, WordList::Memos), Path("scheduleListMemo.txt"));
    EXPECT_EQ(WordListSaveFailureMessage(WordList::Attributes), "scheduleAttributes.txtへの書き込みに失敗しました");
    EXPECT_EQ(WordListSaveFailureMessage(WordList::Memos), "scheduleListMemo.txtへの書き込みに失敗しました");
}

TEST_F(WordListTest, LoadTakesNonEmptyLinesInFileOrder) {
    // A missing file loads as an empty list, not as an error.
    EXPECT_EQ(LoadWordList(dir_, WordList::Memos), Words{});  // missing file
    const std::string line255(255, 'x');
    const std::string line300(300, 'y');
    WriteBytes(Path("scheduleListMemo.txt"),
               "b\r\n\r\na\n   \r\nb\r\n" + line255 + "\r\n" + line300 + "\r\nlf only\nlast");
    // Only empty lines are dropped. Whitespace-only lines, duplicates, long lines, LF ends and an
    // unterminated last line are all kept in file order.
    EXPECT_EQ(LoadWordList(dir_, WordList::Memos), (Words{"b", "a", "   ", "b", line255, line300, "lf only", "last"}));
}

TEST_F(WordListTest, SaveWritesCrLfLinesAndSkipsEmptyEntries) {
    ASSERT_TRUE(SaveWordList(dir_, WordList::Attributes, {}));
    // Saving an empty list writes an empty file.
    EXPECT_EQ(ReadBytes(Path("scheduleAttributes.txt")), "");
    const Words words = {"z", "", test::kTrickySjis, "z", std::string(300, 'q')};
    ASSERT_TRUE(SaveWordList(dir_, WordList::Attributes, words));
    EXPECT_EQ(ReadBytes(Path("scheduleAttributes.txt")),
              "z\r\n" + test::kTrickySjis + "\r\nz\r\n" + std::string(300, 'q') + "\r\n");
    // The empty entry is skipped, while the duplicate "z" and the 300-byte entry are kept.
    EXPECT_EQ(LoadWordList(dir_, WordList::Attributes), (Words{"z", test::kTrickySjis, "z", std::string(300, 'q')}));
}

TEST_F(WordListTest, FailedSaveLeavesTheOldFile) {
    ASSERT_TRUE(SaveWordList(dir_, WordList::Memos, {"old"}));
    const SaveResult r = SaveWordList(Path("missing"), WordList::Memos, {"new"});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("scheduleListMemo.txt"), std::string::npos) << r.error;
    // A save into a missing folder fails with the file name in its error, and the existing file
    // keeps its bytes.
    EXPECT_EQ(ReadBytes(Path("scheduleListMemo.txt")), "old\r\n");
}

TEST(WordListHelpers, AddSortRemove) {
    Words w = {"b", "\x88\x9F", "a"};
    // An entry already present is not added again, and the call returns false.
    EXPECT_FALSE(AppendIfAbsent(w, "b"));
    EXPECT_TRUE(AppendIfAbsent(w, "B"));  // case counts
    EXPECT_TRUE(AppendIfAbsent(w, "\xB1"));
    EXPECT_EQ(w, (Words{"b", "\x88\x9F", "a", "B", "\xB1"}));
    SortWords(w);
    // Sorting compares case-sensitively, so "B" comes before "a".
    EXPECT_EQ(w, (Words{"B", "a", "b", "\xB1", "\x88\x9F"}));  // katakana before double-byte

    w.push_back("a");
    // Every copy of "a" goes, and true means at least one was removed.
    EXPECT_TRUE(RemoveAll(w, "a"));
    EXPECT_EQ(w, (Words{"B", "b", "\xB1", "\x88\x9F"}));
    w.push_back("");
    EXPECT_FALSE(RemoveAll(w, ""));
    EXPECT_FALSE(RemoveAll(w, "absent"));
    // The empty entry stays: RemoveAll returns false for it as for an absent word, leaving five
    // entries.
    EXPECT_EQ(w.size(), 5u);
}

// Two bars editing one list: each keeps the other's additions, and a
// deletion is honoured.
TEST_F(WordListTest, TwoEditorsOfOneListLoseNothing) {
    ASSERT_TRUE(SaveWordList(dir_, WordList::Attributes, Words{"old", "x"}));
    Words a = LoadWordList(dir_, WordList::Attributes), aLoaded = a;
    Words b = LoadWordList(dir_, WordList::Attributes), bLoaded = b;
    AppendIfAbsent(a, "meetingA");
    SortWords(a);
    // A's save, given the list as loaded, adds "meetingA" to the file.
    ASSERT_TRUE(SaveWordList(dir_, WordList::Attributes, a, aLoaded));
    AppendIfAbsent(b, "tripB");
    RemoveAll(b, "x");
    ASSERT_TRUE(SaveWordList(dir_, WordList::Attributes, b, bLoaded));
    EXPECT_EQ(LoadWordList(dir_, WordList::Attributes), (Words{"meetingA", "old", "tripB"}));
    EXPECT_EQ(b, bLoaded);
    // b's save merges the file as it is now with b's change since bLoaded: "meetingA" from a is
    // kept, "tripB" is added and "x" is gone. It also replaces both b and bLoaded with the merged
    // list for the next save.
    EXPECT_EQ(b, (Words{"meetingA", "old", "tripB"}));
}

}  // namespace
}  // namespace pebble
