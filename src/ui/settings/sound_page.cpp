#include "ui/settings/sound_page.hpp"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "core/dialog_logic/unkept_text.hpp"
#include "platform/message_box.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {CPPageConfig11::kSound, CheckBox, "通知ダイアログとともにサウンドを鳴らす", {6, 12, 132, 12}},
    {CPPageConfig11::kFileName, ReadOnlyEdit, "", {6, 36, 168, 14}},
    {CPPageConfig11::kBrowse, PushButton, "参照", {180, 36, 30, 14}},
    {CPPageConfig11::kNotify, CheckBox, "デスクトップの通知にも表示する", {6, 60, 168, 12}},
};
constexpr ItemName kNames[] = {{CPPageConfig11::kFileName, "サウンドファイル"}};
const DialogTemplate kTemplate{"アラーム", "MS UI Gothic", 9, 222, 99, kItems, kNames};
}  // namespace

std::optional<QString> ChooseSoundFile(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("サウンドファイル(*.wav)"));
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

CPPageConfig11::CPPageConfig11(MessageBox& messages, SoundFileChooser chooser)
    : SheetPage(kTemplate), messages_(messages), chooser_(std::move(chooser)) {}

void CPPageConfig11::OnInitDialog() {
    auto* sound = Controls().Get<QCheckBox>(kSound);
    sound->setChecked(m_bSound != 0);
    Controls().Get<QLineEdit>(kFileName)->setText(FromSjis(m_strFileName));
    Controls().Get<QCheckBox>(kNotify)->setChecked(m_bNotify != 0);
    EnableBrowse();
    connect(sound, &QCheckBox::clicked, this, [this] { EnableBrowse(); });
    connect(Controls().Get<QPushButton>(kBrowse), &QPushButton::clicked, this, [this] { Browse(); });
}

void CPPageConfig11::EnableBrowse() {
    Controls().Get<QPushButton>(kBrowse)->setEnabled(Controls().Get<QCheckBox>(kSound)->isChecked());
}

// The INI holds the path in Shift_JIS: one it cannot hold would name
// another file after a restart.
void CPPageConfig11::Browse() {
    const auto path = chooser_(this);
    if (!path) return;
    if (const std::string refused = UnkeptPathMessage(path->toStdString()); !refused.empty()) {
        messages_.Show(refused, MessageIcon::Warning);
        return;
    }
    Controls().Get<QLineEdit>(kFileName)->setText(*path);
}

void CPPageConfig11::OnOK() {
    m_bSound = Controls().Get<QCheckBox>(kSound)->isChecked() ? 1 : 0;
    m_strFileName = ToSjis(Controls().Get<QLineEdit>(kFileName)->text());
    m_bNotify = Controls().Get<QCheckBox>(kNotify)->isChecked() ? 1 : 0;
}

}  // namespace pebble
