// The sync's decisions from the state, the month files and the server's
// listing, without a network.
#include <gtest/gtest.h>

#include "core/sync/sync_plan.hpp"
#include "support/month_builder.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

// The holiday calendar passed both to CompareLocal and to PlanSync in every plan.
constexpr HolidayCalendar kLaw{HolidayLaw::Current};

// Builds one entry on a day of March 2005 whose timed schedule ends at its start, has no attribute
// and carries the given message; every other field is empty or zero.
ImportedEntry At(int day, const std::string& start, const std::string& message) {
    return {Ymd(2005, 3, day), TimeSchedule{start, start, "", message, false, 0min}, {}, {}, {}, {}, {}, 0};
}

// One timed item per UID at the last sync; the month files and the server as each case leaves them.
struct World {
    // The ledger as the last sync left it, keyed by UID.
    UidLedger state;
    // The local month files, keyed by MonthKey.
    MonthFiles months;
    // The server's listing as the plan receives it.
    std::vector<RemoteItem> remote;

    // Records uid as synced and unchanged. The ledger entry has href uid.ics, etag "e1" and the
    // hash of the single entry, and the same entry is placed locally and in the listing as an
    // unfetched item with the same etag.
    void Known(const std::string& uid, const ImportedEntry& e) {
        state[uid] = {0, uid + ".ics", "e1", EntriesHash({e}), {e}};
        Here(e);
        There(uid, {e}, false);
    }
    // Adds the schedule to its day, creating the day record through test::AddDay when the month
    // lacks it.
    void Here(const ImportedEntry& e) {
        MonthSchedule& m = months[MonthKey(MonthOf(e.date))];
        DayRecord* rec = m.Find(DayKey(e.date));
        if (rec == nullptr) rec = &test::AddDay(m, e.date);
        rec->timeSchedules.push_back(*e.schedule);
    }
    // Removes every timed schedule with this message from every month. Each month is rebuilt day
    // by day, and a day left with no schedules keeps its record.
    void DropHere(const std::string& message) {
        for (auto& [key, m] : months) {
            MonthSchedule edited;
            for (const auto& [day, rec] : m) {
                DayRecord& copy = edited.GetOrCreate(day);
                copy = rec;
                std::erase_if(copy.timeSchedules, [&](const TimeSchedule& ts) { return ts.message == message; });
            }
            m = edited;
        }
    }
    // Replaces whatever the listing holds for uid and stamps uid on each entry. With fetched true,
    // the default, the item has etag "e2" and its entries, so it reads as changed on the server;
    // with false it keeps "e1" and no entries.
    void There(const std::string& uid, std::vector<ImportedEntry> entries, bool fetched = true) {
        std::erase_if(remote, [&](const RemoteItem& r) { return r.uid == uid; });
        for (ImportedEntry& e : entries) e.uid = uid;
        remote.push_back(
            {uid + ".ics", fetched ? "e2" : "e1", uid, fetched, "", fetched ? entries : std::vector<ImportedEntry>{}});
    }
    // Removes uid from the listing, which the plan sees as a deletion on the server.
    void DropThere(const std::string& uid) {
        std::erase_if(remote, [&](const RemoteItem& r) { return r.uid == uid; });
    }
    // CompareLocal diffs the month files against the ledger, and PlanSync weighs that diff against
    // the listing.
    SyncPlan Plan() const { return PlanSync(state, CompareLocal(months, state, kLaw), remote, kLaw); }
};

// With both sides as the ledger has them there is nothing to add, withdraw, upload or remove. The
// new ledger keeps every UID with its old hash.
TEST(SyncPlan, NothingChangedDoesNothing) {
    World w;
    w.Known("a", At(22, "10:00", "dentist"));
    w.Known("b", At(23, "09:00", "call"));
    const SyncPlan p = w.Plan();
    EXPECT_TRUE(p.add.empty() && p.withdraw.empty() && p.uploads.empty() && p.removals.empty()) << p.lines.size();
    ASSERT_EQ(p.state.size(), w.state.size());
    for (const auto& [uid, rec] : w.state) EXPECT_EQ(p.state.at(uid).hash, rec.hash) << uid;
}

// A local change of start time is uploaded under the existing UID with the old etag "e1", so the
// server can refuse it if its copy changed meanwhile.
TEST(SyncPlan, AMovedScheduleIsAnUpdateOfTheSameUid) {
    World w;
    w.Known("a", At(22, "10:00", "dentist"));
    w.DropHere("dentist");
    w.Here(At(22, "11:30", "dentist"));
    const SyncPlan p = w.Plan();
    ASSERT_EQ(p.uploads.size(), 1u);
    EXPECT_EQ(p.uploads[0].uid, "a");
    EXPECT_EQ(p.uploads[0].etag, "e1");  // If-Match
    EXPECT_TRUE(SameEntry(p.uploads[0].entries.at(0), At(22, "11:30", "dentist")));
    EXPECT_TRUE(p.removals.empty());
}

// Four changes at once. For "a" the old local dentist is withdrawn and the server's added. For "b"
// the local call is withdrawn and its UID leaves the ledger. The local lunch is uploaded with no
// UID and no etag. The server's "n" is added and joins the ledger.
TEST(SyncPlan, EachSidesChangeReachesTheOther) {
    World w;
    w.Known("a", At(22, "10:00", "dentist"));
    w.Known("b", At(23, "09:00", "call"));
    w.Known("c", At(24, "08:00", "gym"));
    w.There("a", {At(24, "15:00", "dentist")});  // moved on the phone
    w.DropThere("b");                            // deleted on the phone
    w.Here(At(25, "12:00", "lunch"));            // added here
    w.There("n", {At(26, "18:00", "dinner")});   // added on the phone
    const SyncPlan p = w.Plan();
    EXPECT_EQ(p.withdraw.size(), 2u);  // the old dentist, the call
    ASSERT_EQ(p.add.size(), 2u);
    EXPECT_TRUE(SameEntry(p.add[0], At(24, "15:00", "dentist")));
    EXPECT_TRUE(SameEntry(p.add[1], At(26, "18:00", "dinner")));
    ASSERT_EQ(p.uploads.size(), 1u);
    EXPECT_TRUE(p.uploads[0].uid.empty());
    EXPECT_TRUE(p.uploads[0].etag.empty());  // If-None-Match
    EXPECT_FALSE(p.state.contains("b"));
    EXPECT_TRUE(p.state.contains("n"));
    EXPECT_EQ(p.state.at("a").hash, EntriesHash({At(24, "15:00", "dentist")}));
}

// Different edits on both sides give one conflict: the server's version is added beside ours and
// ours is uploaded as a new item. A local delete loses to a server edit, so the gym comes back. A
// server delete loses to a local edit, so the run is re-uploaded as new. Nothing is removed or
// withdrawn.
TEST(SyncPlan, ConflictsKeepBothAndTheEditBeatsADelete) {
    World w;
    w.Known("both", At(22, "10:00", "dentist"));
    w.Known("same", At(23, "09:00", "call"));
    w.Known("goneHere", At(24, "08:00", "gym"));
    w.Known("goneThere", At(25, "07:00", "run"));
    w.DropHere("dentist");
    w.Here(At(22, "11:00", "dentist"));
    w.There("both", {At(22, "12:00", "dentist")});
    w.DropHere("call");
    w.Here(At(23, "09:30", "call"));
    w.There("same", {At(23, "09:30", "call")});  // the same edit on both sides: no conflict
    w.DropHere("gym");
    w.There("goneHere", {At(24, "08:30", "gym")});
    w.DropHere("run");
    w.Here(At(25, "07:15", "run"));
    w.DropThere("goneThere");
    const SyncPlan p = w.Plan();
    EXPECT_EQ(p.conflicts.size(), 1u);
    EXPECT_TRUE(p.removals.empty());
    EXPECT_TRUE(p.withdraw.empty());
    ASSERT_EQ(p.add.size(), 2u);  // the server's dentist beside ours, the gym back
    EXPECT_TRUE(SameEntry(p.add[0], At(22, "12:00", "dentist")));
    EXPECT_TRUE(SameEntry(p.add[1], At(24, "08:30", "gym")));
    ASSERT_EQ(p.uploads.size(), 2u);  // our dentist and our run, both as new items
    EXPECT_TRUE(p.uploads[0].uid.empty() && p.uploads[1].uid.empty());
    EXPECT_FALSE(LooksWiped(p, w.state.size()));
}

// With four known items, emptying either the month files or the listing makes LooksWiped true.
// Deleting one item locally is not a wipe and plans exactly one removal.
TEST(SyncPlan, AWipedSideStops) {
    World w;
    for (int d = 22; d <= 25; ++d) w.Known("u" + std::to_string(d), At(d, "10:00", "x" + std::to_string(d)));
    World wipedHere = w;
    wipedHere.months.clear();
    EXPECT_TRUE(LooksWiped(wipedHere.Plan(), w.state.size()));
    World wipedThere = w;
    wipedThere.remote.clear();
    EXPECT_TRUE(LooksWiped(wipedThere.Plan(), w.state.size()));
    World oneDeleted = w;
    oneDeleted.DropHere("x22");
    const SyncPlan p = oneDeleted.Plan();
    EXPECT_FALSE(LooksWiped(p, w.state.size()));
    EXPECT_EQ(p.removals.size(), 1u);
}

// A local entry the ledger has never seen, equal to a new server item, is paired rather than
// copied both ways. The ledger takes the server's UID.
TEST(SyncPlan, TheSameItemMadeOnBothSidesIsPaired) {
    World w;
    w.Here(At(22, "10:00", "dentist"));
    w.There("phone-1", {At(22, "10:00", "dentist")});
    const SyncPlan p = w.Plan();
    EXPECT_TRUE(p.add.empty() && p.uploads.empty());
    EXPECT_TRUE(p.state.contains("phone-1"));
}

}  // namespace
}  // namespace pebble
