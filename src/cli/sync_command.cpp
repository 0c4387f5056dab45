/*
 * Runs the sync command. It parses its options into SyncOptions, finds the password, then stores
 * or checks a keyring entry, lists calendars or runs a two-way sync. Besides messages on err, the
 * outcomes that get past argument checks print a result line on standard output for a calling
 * program to read. That line is "result ok ...", "result refused-delete ..." or the line
 * FailedLine builds. One action runs per call, tried in this order: --store-password,
 * --has-password, --list-calendars, then the sync itself.
 */
#include "cli/sync_command.hpp"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>

#include "cli/ical_commands.hpp"
#include "sync/keyring.hpp"
#include "sync/sync_run.hpp"

namespace pebble {

namespace {

constexpr int kFailed = 1;
constexpr int kBadArgument = 2;
constexpr HolidayCalendar kLaw{HolidayLaw::Current};

// The first line the user's command prints (a password manager's lookup);
// it runs through the shell as the user wrote it.
std::optional<std::string> PasswordFrom(const std::string& command) {
    // The command runs through popen, so shell syntax in it works; only the first line is kept,
    // with a trailing CR stripped.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string line;
    int c = 0;
    while ((c = std::fgetc(pipe)) != EOF && c != '\n') line += static_cast<char>(c);
    while (c != EOF) c = std::fgetc(pipe);  // the rest is not ours, but the command must not block on it
    // A nonzero exit status discards the line, so a failing lookup that printed something is not
    // taken as the password.
    if (pclose(pipe) != 0) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The first line of standard input (a program handing the password over a pipe).
std::optional<std::string> PasswordFromInput() {
    std::string line;
    // An empty line still counts as a password here; only the end of input gives nullopt.
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// One line for programs, whatever the reason held.
std::string OneLine(std::string text) {
    // Keeps reasons and calendar names from breaking the line-based result output.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

int SyncCommand(const std::vector<std::string>& args, const Clock& clock, std::string dataFolder, std::ostream& out,
                std::ostream& err) {
    SyncOptions options;
    std::optional<std::string> passwordCommand;
    bool passwordInput = false, listCalendars = false, storePassword = false, hasPassword = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dry-run") {
            options.dryRun = true;
        } else if (a == "--force-delete") {
            options.forceDelete = true;
        } else if (a == "--allow-http") {
            options.http.allowHttp = true;
        } else if (a == "--password-stdin") {
            passwordInput = true;
        } else if (a == "--list-calendars") {
            listCalendars = true;
        } else if (a == "--store-password") {
            storePassword = true;
        } else if (a == "--has-password") {
            hasPassword = true;
        } else if (a == "--url" || a == "--user" || a == "--password-command" || a == "--calendar" || a == "--dir" ||
                   a == "--pin") {
            // Each value option takes the next argument as it is, even one starting with '-'.
            if (i + 1 >= args.size()) {
                err << "pebblecal-cli: " << a << " needs a value\n";
                return kBadArgument;
            }
            const std::string& v = args[++i];
            if (a == "--url") options.url = v;
            else if (a == "--user") options.http.user = v;
            else if (a == "--password-command") passwordCommand = v;
            else if (a == "--calendar") options.calendar = v;
            else if (a == "--dir") dataFolder = v;
            else options.http.pin = v;
        } else {
            err << "pebblecal-cli: unknown argument: " << a << '\n';
            return kBadArgument;
        }
    }
    // The URL is required and the two password sources exclude each other. Storing or checking in
    // the keyring needs a user to file the password under.
    if (options.url.empty() || (passwordCommand && passwordInput) ||
        ((storePassword || hasPassword) && options.http.user.empty())) {
        err << "pebblecal-cli: usage: pebblecal-cli sync --url URL [--user USER] [--password-command CMD | "
               "--password-stdin] [--calendar NAME] [--dir DIR] [--dry-run] [--force-delete] [--pin sha256//KEY] "
               "[--allow-http] [--list-calendars | --store-password | --has-password]\n";
        return kBadArgument;
    }
    options.folder = dataFolder;
    // Each failure prints the reason on err, adds the server key's pin when the trouble carries
    // one so it can be passed to --pin, and prints the machine-readable line on standard output;
    // the code is 1.
    const auto fail = [&](const std::string& why, const HttpTrouble& trouble = {}) {
        err << "pebblecal-cli: " << why << '\n';
        if (!trouble.pin.empty()) err << "pebblecal-cli: the server's key is " << trouble.pin << " (--pin)\n";
        out << FailedLine({.reason = trouble.reason, .status = trouble.status, .pin = trouble.pin}, OneLine(why))
            << '\n';
        return kFailed;
    };
    // Marks keyring failures so the result line names the keyring as the reason; it has no status
    // and no pin.
    const HttpTrouble keyring{SyncFailure::kKeyring, 0, {}};
    if (storePassword) {
        const std::optional<std::string> password = PasswordFromInput();
        // An empty line is refused, so an empty password is never stored.
        if (!password || password->empty()) return fail("no password on standard input");
        if (const std::string why = StorePassword(options.url, options.http.user, *password); !why.empty())
            return fail(why, keyring);
        out << "result ok\n";
        return 0;
    }
    if (hasPassword) {
        // Whether there is one, for the bar's page; the password itself stays here.
        const KeyringAnswer found = LookUpPassword(options.url, options.http.user);
        // A lookup without a password fails only when it is not a plain absence; absence prints
        // password=0.
        if (!found.password && !found.none) return fail(found.error, keyring);
        out << "result ok password=" << (found.password ? 1 : 0) << '\n';
        return 0;
    }
    // A password is fetched only when a user is given: from standard input, from the command, or
    // else from the keyring.
    if (!options.http.user.empty()) {
        std::optional<std::string> password;
        if (passwordInput) {
            password = PasswordFromInput();
            if (!password) return fail("no password on standard input");
        } else if (passwordCommand) {
            password = PasswordFrom(*passwordCommand);
            if (!password) return fail("the password command failed");
        } else {
            KeyringAnswer found = LookUpPassword(options.url, options.http.user);
            if (!found.password) return fail("no password: " + found.error + " (or give --password-command)", keyring);
            password = std::move(found.password);
        }
        options.http.password = *password;
    }
    if (listCalendars) {
        HttpTrouble trouble;
        const Discovery found = FindCalendars(options, trouble);
        if (!found.error.empty()) return fail(found.error, trouble);
        for (const Collection& c : found.calendars) out << "calendar " << c.url << '\t' << OneLine(c.name) << '\n';
        out << "result ok calendars=" << found.calendars.size() << '\n';
        return 0;
    }
    // The stamp is taken only here, for the sync run; listing calendars does not use it.
    options.stamp = StampOf(clock);
    const SyncOutcome outcome = RunSync(options, kLaw, out);
    // Refused deletions get their counts and exit 1, so the caller can ask and then repeat the run
    // with --force-delete.
    if (outcome.refusedDelete) {
        // A line of its own, so that the bar can ask before a run with --force-delete.
        err << "pebblecal-cli: " << outcome.error << '\n';
        out << "result refused-delete gone-here=" << outcome.goneHere << " gone-server=" << outcome.goneServer
            << " known=" << outcome.known << '\n';
        return kFailed;
    }
    if (!outcome.ok) return fail(outcome.error, outcome.trouble);
    // The counts of changes each way and of conflicts; dry-run is added when --dry-run was given.
    out << "result ok" << (options.dryRun ? " dry-run" : "") << " here=" << outcome.toHere
        << " server=" << outcome.toServer << " conflicts=" << outcome.conflicts << '\n';
    return 0;
}

}  // namespace pebble
