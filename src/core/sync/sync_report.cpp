/*
 * Turns the lines `pebblecal-cli sync` prints into a SyncReport, and a report into Japanese text
 * for the user. FailedLine writes the "result failed" line that ReadFailed takes apart again;
 * kWords is the single table between reasons and their words. ReadSyncReport scans every line for
 * conflicts, unsent edits and a result line. The text and question functions then read only the
 * report's fields.
 */
#include "core/sync/sync_report.hpp"

#include <charconv>
#include <utility>

namespace pebble {

namespace {

// Stripped from conflict lines so that only the item's description is kept.
constexpr std::string_view kKept = ": both versions kept";

// kOther has no word here, so FailureWord gives an empty view for it and FailedLine writes no
// reason field.
constexpr std::pair<SyncFailure, std::string_view> kWords[] = {
    {SyncFailure::kNetwork, "network"}, {SyncFailure::kLogin, "login"},         {SyncFailure::kForbidden, "forbidden"},
    {SyncFailure::kServer, "server"},   {SyncFailure::kUntrusted, "untrusted"}, {SyncFailure::kPlainHttp, "http"},
    {SyncFailure::kKeyring, "keyring"},
};

// The " key=N" fields of a result line.
struct ResultFields {
    std::string_view line;

    // The number after "key="; 0 when it is missing.
    int Count(std::string_view key) const {
        // The leading space keeps "here" from matching inside "gone-here=". In "result ok here=2
        // server=1", Count("server") is 1; a missing or non-numeric value gives 0.
        const std::string field = " " + std::string(key) + "=";
        const auto at = line.find(field);
        if (at == std::string_view::npos) return 0;
        int n = 0;
        const char* from = line.data() + at + field.size();
        std::from_chars(from, line.data() + line.size(), n);
        return n;
    }
};

// What a refused run lost, to end in "ました" or "ています".
std::string Gone(const SyncReport& report) {
    // Shared by the refusal text and the force-delete question, each of which adds its own ending.
    return "前回の同期の " + std::to_string(report.known) + " 件のうち、こちらで " + std::to_string(report.goneHere) +
           " 件、サーバーで " + std::to_string(report.goneServer) + " 件の予定が消え";
}

// The fields of a failed line, then its reason as the cli wrote it.
void ReadFailed(std::string_view rest, SyncReport& report) {
    // Takes reason, status and pin fields from the front until the first other word, and the rest
    // becomes the reason text. For example, "reason=server status=503 timed out" gives kServer,
    // 503 and "timed out". An unknown reason word leaves kOther.
    while (true) {
        const auto space = rest.find(' ');
        const std::string_view field = rest.substr(0, space);
        if (field.starts_with("reason=")) {
            for (const auto& [reason, word] : kWords)
                if (field.substr(7) == word) report.reason = reason;
        } else if (field.starts_with("status=")) {
            std::from_chars(field.data() + 7, field.data() + field.size(), report.status);
        } else if (field.starts_with("pin=sha256//")) {
            // Keeps "sha256//KEY" without the "pin=" prefix.
            report.pin = field.substr(4);
        } else {
            break;
        }
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    report.error = rest;
}

}  // namespace

std::string_view FailureWord(SyncFailure reason) {
    for (const auto& [r, word] : kWords)
        if (r == reason) return word;
    return {};
}

std::string FailedLine(const FailureFacts& facts, const std::string& why) {
    const SyncFailure reason = facts.reason;
    const long status = facts.status;
    const std::string& pin = facts.pin;
    std::string line = "result failed";
    // Writes each field only when it is set, in the order ReadFailed accepts them.
    if (reason != SyncFailure::kOther) line += " reason=" + std::string(FailureWord(reason));
    if (status != 0) line += " status=" + std::to_string(status);
    if (!pin.empty()) line += " pin=" + pin;
    return line + " " + why;
}

SyncReport ReadSyncReport(std::string_view output, const std::string& fallback) {
    SyncReport report;
    bool ended = false;
    // Every line is read, so the last result line decides ok.
    while (!output.empty()) {
        const auto end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with("conflict: ")) {
            line.remove_prefix(10);
            if (line.ends_with(kKept)) line.remove_suffix(kKept.size());
            report.conflictItems.emplace_back(line);
        } else if (line.starts_with("! ") && line.find("not sent") != std::string_view::npos) {
            report.unsent.emplace_back(line.substr(2));
        } else if (line == "result ok" || line.starts_with("result ok ")) {
            ended = report.ok = true;
            const ResultFields fields{line};
            report.here = fields.Count("here");
            report.server = fields.Count("server");
            report.conflicts = fields.Count("conflicts");
        } else if (line.starts_with("result refused-delete")) {
            ended = true;
            report.ok = false;
            report.refusedDelete = true;
            const ResultFields fields{line};
            report.goneHere = fields.Count("gone-here");
            report.goneServer = fields.Count("gone-server");
            report.known = fields.Count("known");
        } else if (line == "result failed" || line.starts_with("result failed ")) {
            ended = true;
            report.ok = false;
            // Skips "result failed ", which is 14 characters; a line with no reason text gets
            // `fallback`.
            if (line.size() > 14) ReadFailed(line.substr(14), report);
            if (report.error.empty()) report.error = fallback;
        }
    }
    // With no result line at all, as from a killed child, ok stays false and `fallback` becomes
    // the error.
    if (!ended) report.error = fallback;
    return report;
}

std::string SyncReportText(const SyncReport& report) {
    // A refused run is reported ahead of any failure.
    if (report.refusedDelete) return "同期を止めています：" + Gone(report) + "ました";
    if (!report.ok) return "同期できませんでした：" + FailureText(report);
    std::string text = "同期しました（こちらへ " + std::to_string(report.here) + " 件、サーバーへ " +
                       std::to_string(report.server) + " 件）";
    for (const std::string& item : report.conflictItems) text += "\n両方で変更されたので両方残しました：" + item;
    if (!report.unsent.empty())
        text += "\nサーバーへ送れなかった変更が " + std::to_string(report.unsent.size()) + " 件あります";
    return text;
}

std::string FailureText(const SyncReport& report) {
    switch (report.reason) {
    case SyncFailure::kNetwork: return "サーバーに接続できません";
    case SyncFailure::kLogin: return "サーバーがログインを拒みました（ユーザー名かパスワードが違います）";
    case SyncFailure::kForbidden: return "サーバーが操作を許しませんでした（403）";
    case SyncFailure::kServer: return "サーバーがエラーを返しました（" + std::to_string(report.status) + "）";
    case SyncFailure::kUntrusted: return "サーバーの証明書を確かめられません";
    case SyncFailure::kPlainHttp: return "ほかのマシンへ暗号化しない http では接続しません";
    case SyncFailure::kKeyring: return "キーリングからパスワードを取り出せません";
    case SyncFailure::kOther: break;
    }
    // kOther shows the cli's own error text.
    return report.error;
}

std::string TrustQuestion(const SyncReport& report, const std::string& url, const std::string& pinned,
                          bool httpAllowed) {
    // Plain http is asked about first, and only while it is not yet allowed.
    if (report.reason == SyncFailure::kPlainHttp && !httpAllowed)
        return "「" + url +
               "」は暗号化しない http のアドレスです．\nパスワードと予定が、途中で読める形でネットワークを通ります．"
               "\n\nこのまま http で同期しますか？";
    // Nothing to ask unless the server's key was untrusted, is known and differs from the pinned
    // one. The wording depends on whether any key was pinned before.
    if (report.reason != SyncFailure::kUntrusted || report.pin.empty() || report.pin == pinned) return {};
    return "サーバー「" + url + "」" +
           (pinned.empty() ? "の証明書は、信頼できる発行元の署名を確かめられません．"
                           : "の証明書の鍵が、前に信頼したものから変わりました．") +
           "\nサーバーの管理者に聞くなどして、公開鍵のフィンガープリントが次のとおりか確かめてください．\n\n" +
           report.pin + "\n\nこの鍵のサーバーを信頼して同期しますか？";
}

std::string ForceDeleteQuestion(const SyncReport& report) {
    std::string loses;
    // Items lost here mean continuing deletes them from the server, and items lost on the server
    // mean deleting them here; only the sides with a non-zero count are named.
    if (report.goneHere > 0) loses += "サーバーから " + std::to_string(report.goneHere) + " 件";
    if (report.goneServer > 0)
        loses += (loses.empty() ? "" : "、") + std::string("こちらから ") + std::to_string(report.goneServer) + " 件";
    return Gone(report) +
           "ています．\nフォルダーが空になったか、別のカレンダーを選んだのかもしれません．\n同期を続けると" + loses +
           "の予定を削除します．続けますか？";
}

}  // namespace pebble
