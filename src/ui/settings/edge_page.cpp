#include "ui/settings/edge_page.hpp"

#include <QCheckBox>
#include <QPushButton>

#include "core/data/autostart.hpp"
#include "platform/message_box.hpp"

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {kStaticId, Label, "ドッキングするエッジを指定してください", {6, 12, 114, 8}},
    {CPPageConfig01::kUp, PushLikeCheckBox, "↑", {42, 30, 30, 17}},
    {CPPageConfig01::kLeft, PushLikeCheckBox, "←", {12, 47, 30, 17}},
    {CPPageConfig01::kRight, PushLikeCheckBox, "→", {72, 47, 30, 17}},
    {CPPageConfig01::kDown, PushLikeCheckBox, "↓", {42, 65, 30, 17}},
    {CPPageConfig01::kAutostart, CheckBox, "ログイン時に起動する", {6, 89, 115, 10}},
};
const DialogTemplate kTemplate{"ドッキング", "MS UI Gothic", 9, 127, 105, kItems};

constexpr const char* kAutostartFailure = "ログイン時の起動を設定できません";

struct EdgeButton {
    int id;
    int code;
};
constexpr EdgeButton kButtons[] = {
    {CPPageConfig01::kUp, 1}, {CPPageConfig01::kRight, 2}, {CPPageConfig01::kLeft, 0}, {CPPageConfig01::kDown, 3}};
}  // namespace

CPPageConfig01::CPPageConfig01(MessageBox& messages) : SheetPage(kTemplate), messages_(messages) {}

void CPPageConfig01::OnInitDialog() {
    for (const EdgeButton& b : kButtons) {
        auto* button = Controls().Get<QPushButton>(b.id);
        button->setChecked(b.code == m_nPosition);
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { Choose(id); });
    }
    m_nInitialPosition = m_nPosition;
    autostartEntry_ = AutostartEntryPath(CurrentXdgHomes());
    m_bAutostart = AutostartEnabled(autostartEntry_);
    Controls().Get<QCheckBox>(kAutostart)->setChecked(m_bAutostart);
}

void CPPageConfig01::OnOK() {
    const bool wanted = Controls().Get<QCheckBox>(kAutostart)->isChecked();
    if (wanted == m_bAutostart) return;
    const SaveResult saved = SetAutostart(autostartEntry_, ProgramPath(), wanted);
    if (saved) {
        m_bAutostart = wanted;
    } else {
        messages_.Show(std::string(kAutostartFailure) + "\n" + saved.error, MessageIcon::Warning);
    }
}

// The buttons toggle themselves on a click; setting every state here keeps
// exactly one pressed in, also when the pressed one is clicked again.
void CPPageConfig01::Choose(int id) {
    for (const EdgeButton& b : kButtons) {
        if (b.id == id) m_nPosition = b.code;
        Controls().Get<QPushButton>(b.id)->setChecked(b.id == id);
    }
}

}  // namespace pebble
