/*
 * Decides a sync run from the ledger of the last sync, CompareLocal's view of the month files and
 * the server listing, without any network. PlanSync walks every ledger item. From its local status
 * and whether the server changed it, it chooses what to withdraw or add here, what to upload or
 * remove, and what the new ledger holds. It then adds server items new to the ledger and uploads
 * local additions that nothing paired. toHere and toServer share the `paired` flags, so a local
 * addition equal to incoming server content is neither added again nor uploaded.
 */
#include "core/sync/sync_plan.hpp"

#include <algorithm>

#include "core/ical/iso_date.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

// The highest sequence among the entries, or 0 for none.
int SequenceOf(const std::vector<ImportedEntry>& entries) {
    int sequence = 0;
    for (const ImportedEntry& e : entries) sequence = std::max(sequence, e.sequence);
    return sequence;
}

UidRecord RecordOf(const RemoteItem& r) {
    return {SequenceOf(r.entries), r.href, r.etag, EntriesHash(r.entries), r.entries};
}

}  // namespace

std::string DescribeItem(const std::vector<ImportedEntry>& entries) {
    if (entries.empty()) return "(nothing the month files can hold)";
    const ImportedEntry& e = entries.front();
    std::string text = IsoDate(e.date) + " ";
    if (e.schedule) {
        // Schedule texts are converted with SjisToUtf8 for the UTF-8 lines; a memo shows only its
        // first line, up to the first CR.
        text += SjisToUtf8(e.schedule->start) + " " + SjisToUtf8(e.schedule->message);
    } else {
        const std::string memo = SjisToUtf8(e.memo);
        text += "memo " + memo.substr(0, memo.find('\r'));
    }
    // For example, three entries add " (+2 more days)".
    if (entries.size() > 1) text += " (+" + std::to_string(entries.size() - 1) + " more days)";
    return text;
}

SyncPlan PlanSync(const UidLedger& state, const LocalSide& local, const std::vector<RemoteItem>& remote,
                  const HolidayCalendar& holidays) {
    SyncPlan plan;
    plan.state = state;
    std::map<std::string, const RemoteItem*> byUid;
    for (const RemoteItem& r : remote) {
        if (r.uid.empty()) {
            plan.lines.push_back("! " + r.href + ": no event with a UID; left alone");
            continue;
        }
        // For a UID listed twice, emplace keeps the first item.
        byUid.emplace(r.uid, &r);
    }
    // What is already here as an item no state claims (the same item made on
    // both sides, or one a cut-off sync wrote before its state) is not added twice.
    std::vector<bool> paired(local.added.size(), false);
    const auto toHere = [&](const std::vector<ImportedEntry>& entries, const std::string& why) {
        // Empty entries hold nothing for the month files, so they are neither added nor paired.
        if (entries.empty()) return;
        for (std::size_t i = 0; i < local.added.size(); ++i)
            if (!paired[i] && SameContent(local.added[i], entries, holidays)) {
                paired[i] = true;
                return;
            }
        plan.add.insert(plan.add.end(), entries.begin(), entries.end());
        plan.lines.push_back("+ here " + DescribeItem(entries) + why);
    };
    const auto toServer = [&](Upload upload, const std::string& why) {
        plan.lines.push_back((upload.uid.empty() ? "+ server " : "~ server ") + DescribeItem(upload.entries) + why);
        plan.uploads.push_back(std::move(upload));
    };

    for (const auto& [uid, rec] : state) {
        const auto known = local.known.find(uid);
        const LocalItem here = known != local.known.end() ? known->second : LocalItem{};
        if (here.status == LocalStatus::Deleted) ++plan.deletedHere;
        const auto there = byUid.find(uid);
        if (there == byUid.end()) {
            // The item is gone from the server, so the ledger forgets it. If it is unchanged here
            // it is withdrawn, if edited here it goes up as a new item, and if deleted here
            // nothing is left to do.
            ++plan.deletedThere;
            plan.state.erase(uid);
            if (here.status == LocalStatus::Unchanged) {
                plan.withdraw.insert(plan.withdraw.end(), rec.entries.begin(), rec.entries.end());
                plan.lines.push_back("- here " + DescribeItem(rec.entries));
            } else if (here.status == LocalStatus::Changed) {
                toServer({"", "", "", "", here.entries, {}}, ": edited here, deleted there; the edit is kept");
            }
            continue;
        }
        const RemoteItem& r = *there->second;
        // Only a fetched item can have changed there; an item not fetched keeps its old record.
        // Either way, href and ETag are refreshed.
        const bool changedThere = r.fetched && EntriesHash(r.entries) != rec.hash;
        UidRecord fresh = r.fetched ? RecordOf(r) : rec;
        fresh.href = r.href;
        fresh.etag = r.etag;
        plan.state[uid] = fresh;
        switch (here.status) {
        case LocalStatus::Unchanged:
            if (changedThere) {
                plan.withdraw.insert(plan.withdraw.end(), rec.entries.begin(), rec.entries.end());
                plan.add.insert(plan.add.end(), r.entries.begin(), r.entries.end());
                plan.lines.push_back("~ here " + DescribeItem(r.entries));
            }
            break;
        case LocalStatus::Changed:
            if (changedThere && SameContent(here.entries, r.entries, holidays)) break;  // the same edit, or ours
            if (changedThere) {
                // Both changed: the server's version stays under its UID, ours
                // goes up as an item of its own.
                toHere(r.entries, ": changed on both sides; both kept");
                toServer({"", "", "", "", here.entries, {}}, ": changed on both sides; both kept");
                plan.conflicts.push_back(DescribeItem(here.entries));
            } else if (rec.entries.size() > 1 && !rec.entries.front().schedule) {
                plan.lines.push_back("! " + DescribeItem(rec.entries) +
                                     ": a change of one day of a span of days is not sent to the server");
            } else {
                // A series goes back as its exceptions: a moved or deleted occurrence.
                const bool series = rec.entries.size() > 1;
                // An update under the same UID, with the server's text as its base when it was
                // fetched; a series also passes its entries from the last sync.
                toServer({uid, r.href, r.etag, r.fetched ? r.text : "", here.entries,
                          series ? rec.entries : std::vector<ImportedEntry>{}},
                         "");
            }
            break;
        case LocalStatus::Deleted:
            if (changedThere) {
                // Deleted here but changed there: the server's version comes back here.
                toHere(r.entries, ": deleted here, changed there; the change is kept");
            } else {
                plan.removals.push_back({uid, r.href, r.etag});  // the state forgets it once it is gone
                plan.lines.push_back("- server " + DescribeItem(rec.entries));
            }
            break;
        }
    }

    for (const RemoteItem& r : remote) {
        // Server items the ledger did not know; an item that was not fetched has no entries to
        // add.
        if (r.uid.empty() || state.contains(r.uid) || !r.fetched) continue;
        plan.state[r.uid] = RecordOf(r);
        toHere(r.entries, "");
    }
    // Runs last, so that every toHere call above has had its chance to pair a local addition.
    for (std::size_t i = 0; i < local.added.size(); ++i)
        if (!paired[i]) toServer({"", "", "", "", local.added[i], {}}, "");
    return plan;
}

// With 5 known items, 3 deleted counts (6 > 5) but 2 do not. With 10 known, 5 deleted do not (10
// is not > 10) but all 10 do. With fewer than 2 known, the result is never true.
bool LooksWiped(const SyncPlan& plan, std::size_t known) {
    const auto wiped = [&](int deleted) {
        const auto n = static_cast<std::size_t>(deleted);
        return known >= 2 && (n == known || (n >= 3 && n * 2 > known));
    };
    return wiped(plan.deletedHere) || wiped(plan.deletedThere);
}

}  // namespace pebble
