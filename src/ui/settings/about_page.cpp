#include "ui/settings/about_page.hpp"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/paths.hpp"
#include "platform/message_box.hpp"
#include "platform/shell_open.hpp"

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {kStaticId, Icon, "", {12, 6, 20, 20}},
    {kStaticId, Label, "pebbleCAL version 1.32", {42, 6, 78, 8}},
    {kStaticId, Label, PEBBLE_AUTHOR_NOTICE, {42, 18, 163, 8}},
    {kStaticId, Label, PEBBLE_WEB_ADDRESS, {42, 30, 144, 8}},
    {kStaticId, Label, "ライセンス: MIT", {42, 45, 110, 8}},
    {CAboutApplication::kGoToWeb, PushButton, "webへ移動", {156, 42, 50, 14}},
    {kStaticId, Label, "データの保存先", {12, 62, 50, 8}},
    {CAboutApplication::kDataFolder, ReadOnlyEdit, "", {64, 60, 142, 12}},
};
const DialogTemplate kTemplate{"バージョン情報", "MS Shell Dlg", 8, 214, 78, kItems};
}  // namespace

CAboutApplication::CAboutApplication(ShellOpen& opener, MessageBox& messages)
    : SheetPage(kTemplate), opener_(opener), messages_(messages) {}

const char* CAboutApplication::WebAddress() { return PEBBLE_WEB_ADDRESS; }

void CAboutApplication::OnInitDialog() {
    // Where the user's schedules are, to find or back them up.
    Controls().Get<QLineEdit>(kDataFolder)->setText(QFile::decodeName(DataDirectory().c_str()));
    connect(Controls().Get<QPushButton>(kGoToWeb), &QPushButton::clicked, this, [this] {
        if (!opener_.OpenUrl(WebAddress())) messages_.Show("ブラウザが起動できません", MessageIcon::Warning);
    });
}

}  // namespace pebble
