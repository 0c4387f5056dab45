#include "core/sync/sync_report.hpp"

#include <charconv>

namespace pebble {

namespace {

constexpr std::string_view kKept = ": both versions kept";

// The " key=N" fields of a result line.
struct ResultFields {
    std::string_view line;

    // The number after "key="; 0 when it is missing.
    int Count(std::string_view key) const {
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
    return "前回の同期の " + std::to_string(report.known) + " 件のうち、こちらで " + std::to_string(report.goneHere) +
           " 件、サーバーで " + std::to_string(report.goneServer) + " 件の予定が消え";
}

}  // namespace

SyncReport ReadSyncReport(std::string_view output, const std::string& fallback) {
    SyncReport report;
    bool ended = false;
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
            report.error = line.size() > 14 ? std::string(line.substr(14)) : fallback;
        }
    }
    if (!ended) report.error = fallback;
    return report;
}

std::string SyncReportText(const SyncReport& report) {
    if (report.refusedDelete) return "同期を止めています: " + Gone(report) + "ました";
    if (!report.ok) return "同期できませんでした: " + report.error;
    std::string text = "同期しました（こちらへ " + std::to_string(report.here) + " 件、サーバーへ " +
                       std::to_string(report.server) + " 件）";
    for (const std::string& item : report.conflictItems) text += "\n両方で変更されたので両方残しました: " + item;
    if (!report.unsent.empty())
        text += "\nサーバーへ送れなかった変更が " + std::to_string(report.unsent.size()) + " 件あります";
    return text;
}

std::string ForceDeleteQuestion(const SyncReport& report) {
    std::string loses;
    if (report.goneHere > 0) loses += "サーバーから " + std::to_string(report.goneHere) + " 件";
    if (report.goneServer > 0)
        loses += (loses.empty() ? "" : "、") + std::string("こちらから ") + std::to_string(report.goneServer) + " 件";
    return Gone(report) +
           "ています．\nフォルダーが空になったか、別のカレンダーを選んだのかもしれません．\n同期を続けると" + loses +
           "の予定を削除します．続けますか？";
}

}  // namespace pebble
