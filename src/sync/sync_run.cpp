/*
 * Runs one sync between the data folder's month files and a CalDAV calendar collection. Sync finds
 * the collection (cached in the state's properties, else discovered) and takes an exclusive lock
 * on the folder. Then, in up to kMaxPasses passes, it reads the state and month files, lists and
 * fetches the server's changed items, plans with PlanSync, writes the month files and then the
 * state, and sends uploads and removals through a Pass. A Pass that meets server changes sets
 * again, and the next pass decides anew from what both sides hold. RunSync and FindCalendars wrap
 * it with an HttpClient and report its trouble.
 */
#include "sync/sync_run.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/ical_item.hpp"
#include "core/sync/sync_plan.hpp"
#include "sync/caldav.hpp"

namespace pebble {

namespace {

// Server changes met while sending ours (412) are decided by another pass.
constexpr int kMaxPasses = 3;

// The state of one collection: "caldav-<digest of its address>".
std::string StateName(const std::string& url) {
    // The text goes through EntriesHash as the memo of an otherwise empty entry, so equal texts
    // give the same state name; Sync passes the address and the calendar choice joined by a
    // newline.
    ImportedEntry key;
    key.memo = url;
    return "caldav-" + EntriesHash({key});
}

// A resource name from a UID: letters, digits and "-._@" kept, the rest as "_".
std::string HrefFor(const std::string& uid) {
    // Each byte is tested on its own; for example the UID "a b/c" gives "a_b_c.ics".
    std::string name;
    for (const char c : uid)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '@') ? c : '_';
    return name + ".ics";
}

// Closing releases the lock.
struct Descriptor {
    int fd = -1;
    // Closing the descriptor drops the flock taken on it; -1, as in a dry run, closes nothing.
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

// The sending step of one pass. It holds references to Sync's locals, so it must not outlive the
// pass. Each method returns false only on a failure that ends the sync, with outcome.error set;
// items it skips are reported on out and return true.
struct Pass {
    const SyncOptions& options;
    const HolidayCalendar& holidays;
    std::ostream& out;
    CalDav& dav;
    const Collection& collection;
    SyncOutcome& outcome;
    bool again = false;  // the server changed under us: decide once more

    // The record keeps sequence 0, the ETag, and the hash and entries of the text as sent or
    // found, so the next pass compares against that content.
    UidRecord Recorded(const std::string& href, const Fetched& item) {
        const ICalendarRead read = ReadICalendar(item.text);
        return {0, href, item.etag, EntriesHash(read.entries), read.entries};
    }

    // A new item: If-None-Match, and a taken name means the item is there already
    // (a cut-off run sent it) or another one holds that UID.
    bool Create(const ImportedEntry& entry, UidLedger& state) {
        // Up to five names per entry: the first try uses the UID that NewItemText gives, and later
        // tries add a suffix to it, so for a UID "abc" the third try is "abc-3".
        for (int n = 1; n <= 5; ++n) {
            ItemText item = NewItemText(entry, "", options.stamp, holidays);
            // An empty text is an entry that cannot be written; it is reported and skipped, not
            // treated as a failure.
            if (item.text.empty()) {
                out << "! " << DescribeItem({entry}) << ": the start or end is not a time hh:mm; not sent\n";
                return true;
            }
            if (n > 1) item = NewItemText(entry, item.uid + "-" + std::to_string(n), options.stamp, holidays);
            const std::string href = HrefFor(item.uid);
            // An empty ETag asks for creation only, so a taken name answers 412 instead of being
            // overwritten.
            const HttpResponse r = dav.Put(collection, href, "", item.text);
            if (r.status >= 200 && r.status < 300) {
                state[item.uid] = Recorded(href, {.etag = r.etag, .text = item.text});
                ++outcome.toServer;
                return true;
            }
            if (r.status == 409) continue;  // the UID is another name's on the server (Radicale)
            if (r.status != 412) {
                outcome.error = Failure(r, "sending " + DescribeItem({entry}));
                return false;
            }
            std::string error;
            const auto there = dav.Fetch(collection, {href}, error);
            if (!error.empty()) {
                outcome.error = error;
                return false;
            }
            const auto it = there.find(href);
            // Gone by the time it was read: the next name is tried.
            if (it == there.end()) continue;
            const UidRecord rec = Recorded(href, it->second);
            // Same content: the earlier send is adopted without counting it again; other content
            // on that name moves on to the next name.
            if (SameContent(rec.entries, {entry}, holidays)) {
                state[item.uid] = rec;
                return true;
            }
        }
        outcome.error = "sending " + DescribeItem({entry}) + ": no free name on the server";
        return false;
    }

    bool Change(const Upload& u, UidLedger& state) {
        // Checked before anything is fetched, so an entry without clock times costs no request.
        if (!std::all_of(u.entries.begin(), u.entries.end(), HasClockTimes)) {
            out << "! " << DescribeItem(u.entries) << ": the start or end is not a time hh:mm; not sent\n";
            return true;
        }
        std::string base = u.baseText;
        // Without the text the plan was based on, the server's current text is fetched, and it is
        // used only if its ETag is still the planned one.
        if (base.empty()) {
            std::string error;
            const auto there = dav.Fetch(collection, {u.href}, error);
            if (!error.empty()) {
                outcome.error = error;
                return false;
            }
            const auto it = there.find(u.href);
            if (it == there.end() || it->second.etag != u.etag) {
                again = true;  // changed or gone meanwhile
                return true;
            }
            base = it->second.text;
        }
        // Only a single-item edit (previous empty) is checked for characters Shift_JIS lacks; a
        // series rewrite is not.
        if (u.previous.empty() && EditLosesCharacters(base, u.entries.front())) {
            out << "! " << DescribeItem(u.entries)
                << ": the server's text has characters Shift_JIS lacks; this edit is not sent\n";
            return true;
        }
        const std::optional<std::string> text = u.previous.empty()
                                                    ? RewriteItem(base, u.entries.front(), options.stamp)
                                                    : RewriteSeries(base, u.previous, u.entries, options.stamp);
        if (!text) {
            out << "! " << DescribeItem(u.entries) << ": the server's item holds no event to change; not sent\n";
            return true;
        }
        // The planned ETag guards the write: 412 or 404 means the item changed or went away, and
        // the next pass decides again instead of failing.
        const HttpResponse r = dav.Put(collection, u.href, u.etag, *text);
        if (r.status == 412 || r.status == 404) {
            again = true;
            return true;
        }
        if (r.status < 200 || r.status >= 300) {
            outcome.error = Failure(r, "sending " + DescribeItem(u.entries));
            return false;
        }
        state[u.uid] = Recorded(u.href, {.etag = r.etag, .text = *text});
        // The sequence is taken from the first entry of the text just sent, or 0 when it holds
        // none.
        state[u.uid].sequence = state[u.uid].entries.empty() ? 0 : state[u.uid].entries.front().sequence;
        ++outcome.toServer;
        return true;
    }

    bool Remove(const Removal& d, UidLedger& state) {
        const HttpResponse r = dav.Delete(collection, d.href, d.etag);
        if (r.status == 412) {
            // Some servers answer 412 for an item already gone: look before deciding again.
            std::string error;
            const auto there = dav.Fetch(collection, {d.href}, error);
            if (!error.empty()) {
                outcome.error = error;
                return false;
            }
            // Still there: decide again. Gone: the removal falls through and counts as done.
            if (there.contains(d.href)) {
                again = true;
                return true;
            }
        } else if (r.status != 404 && (r.status < 200 || r.status >= 300)) {
            outcome.error = Failure(r, "deleting " + d.href);
            return false;
        }
        // A 404, or a 412 on an item found gone, counts as deleted, like a 2xx.
        state.erase(d.uid);
        ++outcome.toServer;
        return true;
    }
};

SyncOutcome Sync(const SyncOptions& options, const HolidayCalendar& holidays, std::ostream& out, HttpClient& http) {
    SyncOutcome outcome;
    CalDav dav(http);
    // The calendar found at the last sync is asked for first: a sync that
    // finds nothing changed costs one request.
    const std::string name = StateName(options.url + "\n" + options.calendar);
    Collection collection;
    {
        // The state itself is read again in each pass; here only its properties matter, and a
        // cached collection skips discovery.
        UidLedger unused;
        std::map<std::string, std::string> props;
        if (ReadUidLedger(options.folder, name, unused, &props) && !props["collection"].empty())
            collection = {props["collection"], "", props["sync-collection"] == "1", ""};
    }
    // Sets collection and outcome.error from one discovery with the user's calendar choice;
    // returns true when there was no error.
    const auto discover = [&] {
        const Discovery found = dav.Discover({.url = options.url, .choice = options.calendar});
        outcome.error = found.error;
        collection = found.found;
        return found.error.empty();
    };
    if (collection.url.empty() && !discover()) return outcome;
    // One sync of a folder at a time (the bar's and one from a terminal).
    const std::string lockFolder = options.folder + "/sync";
    // A dry run takes no lock and creates nothing; a sync folder that already exists is fine.
    if (!options.dryRun && mkdir(lockFolder.c_str(), 0700) != 0 && errno != EEXIST) {
        outcome.error = lockFolder + ": " + std::strerror(errno);
        return outcome;
    }
    const Descriptor lock{options.dryRun ? -1
                                         : open((lockFolder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)};
    // LOCK_NB makes a second sync fail at once instead of waiting; the lock lasts until lock goes
    // out of scope at any return.
    if (!options.dryRun && (lock.fd < 0 || flock(lock.fd, LOCK_EX | LOCK_NB) != 0)) {
        outcome.error = "another sync of " + options.folder + " is running";
        return outcome;
    }

    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // The state and month files are read afresh in each pass, since the pass before wrote
        // both.
        UidLedger state;
        std::map<std::string, std::string> props;
        if (!ReadUidLedger(options.folder, name, state, &props)) {
            outcome.error = "the sync state of " + collection.url + " cannot be read";
            return outcome;
        }
        MonthFiles months;
        if (!ReadMonthFiles(options.folder, holidays, months, outcome.error)) return outcome;

        // The server's items: listed, and read where new or changed.
        Listing listing = dav.List(collection, {.token = props["token"], .ctag = props["ctag"]});
        // Only on the first pass and only with a cached address: one rediscovery, then one more
        // listing; a second failure ends the sync.
        if (!listing.error.empty() && pass == 0 && props.contains("collection")) {
            // The calendar moved or the server changed: find it again.
            props.erase("collection");
            if (!discover()) return outcome;
            listing = dav.List(collection, {.token = props["token"], .ctag = props["ctag"]});
        }
        if (!listing.error.empty()) {
            outcome.error = listing.error;
            return outcome;
        }
        // Names compared by HrefKey; the server's own form is the one sent back.
        const auto keyOf = [&](const std::string& href) { return HrefKey(collection.url, href); };
        struct Seen {
            std::string href, etag;
        };
        std::map<std::string, Seen> etags;         // name -> the server's href and ETag
        std::map<std::string, std::string> uidOf;  // name -> UID, from the state
        for (const auto& [uid, rec] : state) uidOf[keyOf(rec.href)] = uid;
        // An unchanged or incremental listing names only differences, so the state's known items
        // are the base; a full listing starts from nothing. Removed names are then dropped, and
        // listed names overlay their ETags.
        if (listing.unchanged || listing.incremental)
            for (const auto& [uid, rec] : state) etags[keyOf(rec.href)] = {rec.href, rec.etag};
        for (const std::string& gone : listing.removed) etags.erase(keyOf(gone));
        for (const auto& [href, etag] : listing.items) etags[keyOf(href)] = {href, etag};
        std::vector<std::string> toFetch;
        for (const auto& [itemKey, seen] : etags) {
            const auto known = uidOf.find(itemKey);
            // Fetched: names the state does not know, and known names whose ETag differs from the
            // recorded one.
            if (known == uidOf.end() || state[known->second].etag != seen.etag) toFetch.push_back(seen.href);
        }
        std::string error;
        const std::map<std::string, Fetched> fetched = dav.Fetch(collection, toFetch, error);
        if (!error.empty()) {
            outcome.error = error;
            return outcome;
        }
        std::vector<RemoteItem> remote;
        for (const auto& [itemKey, seen] : etags) {
            const std::string& href = seen.href;
            RemoteItem r{href, seen.etag, {}, false, {}, {}};
            if (const auto f = fetched.find(href); f != fetched.end()) {
                r.fetched = true;
                // A fetch that returns no ETag keeps the listing's.
                r.etag = f->second.etag.empty() ? seen.etag : f->second.etag;
                r.text = f->second.text;
                const ICalendarRead read = ReadICalendar(r.text);
                r.entries = read.entries;
                // An item the month files cannot hold (a task, a year beyond the
                // bar's) is known by its name, so that it is not read again.
                r.uid = read.entries.empty() || read.entries.front().uid.empty() ? "href:" + href
                                                                                 : read.entries.front().uid;
                for (const std::string& note : read.notes) out << "! " << note << '\n';
            } else if (const auto known = uidOf.find(itemKey); known != uidOf.end()) {
                // Not fetched but known: only its name, ETag and the state's UID go to the plan.
                r.uid = known->second;
            } else {
                continue;  // gone between the listing and the reading
            }
            remote.push_back(std::move(r));
        }

        const LocalSide local = CompareLocal(months, state, holidays);
        SyncPlan plan = PlanSync(state, local, remote, holidays);
        if (pass == 0 || !plan.lines.empty())
            for (const std::string& line : plan.lines) out << line << '\n';
        for (const std::string& day : plan.conflicts) out << "conflict: " << day << ": both versions kept\n";
        outcome.conflicts += static_cast<int>(plan.conflicts.size());
        // LooksWiped weighs the deletions on both sides against the number of known items, and
        // --force-delete lets them through; nothing has been written when it stops.
        if (LooksWiped(plan, state.size()) && !options.forceDelete) {
            outcome.error = "stopped: " + std::to_string(plan.deletedHere) + " of " + std::to_string(state.size()) +
                            " items are gone here and " + std::to_string(plan.deletedThere) +
                            " on the server since the last sync (a wiped folder or another calendar?); nothing "
                            "changed; run with --force-delete to delete them on the other side";
            outcome.refusedDelete = true;
            outcome.goneHere = plan.deletedHere;
            outcome.goneServer = plan.deletedThere;
            outcome.known = static_cast<int>(state.size());
            return outcome;
        }
        // A dry run ends here: the plan has been printed, and nothing is written or sent.
        if (options.dryRun) {
            outcome.ok = true;
            return outcome;
        }

        // The month files first, then the state that describes them.
        const std::vector<std::string> changed =
            ApplyToMonths(months, {.withdrawn = plan.withdraw, .added = plan.add}, holidays);
        // Each month the plan changed is written. A key that does not parse as a month is an
        // error, and the first failed write ends the sync before the state is saved.
        for (const std::string& key : changed) {
            const std::optional<YearMonth> month = ParseMonthKey(key);
            const SaveResult saved = month ? WriteMonthFile(options.folder, months[key], *month, holidays)
                                           : SaveResult{false, key + ": not a month"};
            if (!saved) {
                outcome.error = saved.error;
                return outcome;
            }
        }
        outcome.toHere += static_cast<int>(plan.add.size() + plan.withdraw.size());
        props["collection"] = collection.url;
        props["sync-collection"] = collection.syncCollection ? "1" : "0";
        props["token"] = listing.token;
        // An unchanged listing keeps the stored ctag.
        if (!listing.unchanged) props["ctag"] = listing.ctag;
        const auto save = [&] {
            if (const SaveResult saved = WriteUidLedger(options.folder, name, plan.state, props); !saved) {
                outcome.error = saved.error;
                return false;
            }
            return true;
        };
        // Saved before sending, so a send that is cut off finds the month files and the state
        // agreeing.
        if (!save()) return outcome;

        Pass p{options, holidays, out, dav, collection, outcome};
        bool sent = true;
        for (const Upload& u : plan.uploads) {
            // No ETag means the item is new to the server; each of its entries is created on its
            // own.
            if (u.etag.empty()) {
                for (const ImportedEntry& e : u.entries) sent = sent && p.Create(e, plan.state);
            } else {
                sent = sent && p.Change(u, plan.state);
            }
            if (!sent) break;
        }
        // Removals run only when every upload went through.
        for (const Removal& d : plan.removals) {
            if (!sent) break;
            sent = p.Remove(d, plan.state);
        }
        // Whatever was sent before a failure is kept in the state.
        if (!save() || !sent) return outcome;
        // No server change was met: done. Otherwise the next pass lists and plans again from what
        // was just saved.
        if (!p.again) {
            outcome.ok = true;
            return outcome;
        }
    }
    // Every one of the kMaxPasses passes met a server change.
    outcome.error = "the server kept changing while we sent ours; run the sync again";
    return outcome;
}

}  // namespace

Discovery FindCalendars(const SyncOptions& options, HttpTrouble& trouble) {
    HttpClient http(options.http);
    CalDav dav(http);
    // With no calendar choice, discovery lists everything it finds.
    Discovery found = dav.Discover({.url = options.url});
    // An address that is itself a calendar yields found without a list; it becomes the list's one
    // entry.
    if (found.calendars.empty() && !found.found.url.empty()) found.calendars.push_back(found.found);
    // Several calendars and none chosen is what a list is for.
    if (!found.calendars.empty()) found.error.clear();
    // Trouble is copied only when no calendar at all was found.
    if (!found.error.empty()) trouble = http.Trouble();
    return found;
}

SyncOutcome RunSync(const SyncOptions& options, const HolidayCalendar& holidays, std::ostream& out) {
    HttpClient http(options.http);
    // An address the client refuses is reported with the plain-HTTP reason and ends before Sync
    // runs.
    if (std::string why = http.Refusal(options.url); !why.empty()) {
        SyncOutcome refused;
        refused.error = why;
        refused.trouble.reason = SyncFailure::kPlainHttp;
        return refused;
    }
    SyncOutcome outcome = Sync(options, holidays, out, http);
    // A refused deletion is the sync's own decision, so no HTTP trouble is attached to it; a
    // success needs none.
    if (!outcome.ok && !outcome.refusedDelete) outcome.trouble = http.Trouble();
    return outcome;
}

}  // namespace pebble
