/*
 * The about page: the constructor stores the data folder, the shell opener and the message box.
 * OnInitDialog runs once, when the sheet first shows the page. It fills the read-only folder field
 * and shows the web line and its button only when m_webAddress is non-empty. It also wires the
 * button to open that address, warning through the message box when the opener reports failure.
 */
#include "ui/settings/about_page.hpp"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/message_box.hpp"
#include "platform/shell_open.hpp"

namespace pebble {

namespace {
using enum ItemKind;

// Only the three page ids are looked up in OnInitDialog; kStaticId items are laid out and never
// touched again.
constexpr DialogItem kItems[] = {
    {kStaticId, Icon, "", {12, 6, 20, 20}},
    {kStaticId, Label, "pebbleCAL version 1.32", {42, 6, 78, 8}},
    {kStaticId, Label, PEBBLE_AUTHOR_NOTICE, {42, 18, 163, 8}},
    {CAboutApplication::kWebLine, Label, "", {42, 30, 144, 8}},
    {kStaticId, Label, "ライセンス: MIT", {42, 45, 110, 8}},
    {CAboutApplication::kGoToWeb, PushButton, "webへ移動", {156, 42, 50, 14}},
    {kStaticId, Label, "データの保存先", {12, 62, 50, 8}},
    {CAboutApplication::kDataFolder, ReadOnlyEdit, "", {64, 60, 142, 12}},
};
// The folder field takes the name of the label placed to its left.
constexpr ItemName kNames[] = {{CAboutApplication::kDataFolder, "データの保存先"}};
// The caption becomes the tab's text through Caption(), and the 214 by 78 size feeds TemplateSize,
// which the sheet compares across its pages.
const DialogTemplate kTemplate{"バージョン情報", "MS Shell Dlg", 8, 214, 78, kItems, kNames};
}  // namespace

CAboutApplication::CAboutApplication(std::string dataFolder, ShellOpen& opener, MessageBox& messages)
    : SheetPage(kTemplate),
      m_webAddress(PEBBLE_WEB_ADDRESS),
      dataFolder_(std::move(dataFolder)),
      opener_(opener),
      messages_(messages) {}

void CAboutApplication::OnInitDialog() {
    // Where the user's schedules are, to find or back them up.
    Controls().Get<QLineEdit>(kDataFolder)->setText(QFile::decodeName(dataFolder_.c_str()));
    // A build without a web page shows neither an address nor the button.
    auto* line = Controls().Get<QLabel>(kWebLine);
    auto* button = Controls().Get<QPushButton>(kGoToWeb);
    // The text is set even when empty, so the hidden label holds no stale address.
    line->setText(QString::fromStdString(m_webAddress));
    line->setVisible(!m_webAddress.empty());
    button->setVisible(!m_webAddress.empty());
    connect(button, &QPushButton::clicked, this, [this] {
        // The lambda reads m_webAddress at click time, not at initialisation; only a false return
        // from OpenUrl brings up the warning.
        if (!opener_.OpenUrl(m_webAddress)) messages_.Show("ブラウザが起動できません", MessageIcon::Warning);
    });
}

}  // namespace pebble
