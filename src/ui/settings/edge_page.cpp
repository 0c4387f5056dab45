#include "ui/settings/edge_page.hpp"

#include <QPushButton>

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {kStaticId, Label, "ドッキングするエッジを指定してください", {6, 12, 114, 8}},
    {CPPageConfig01::kUp, PushLikeCheckBox, "↑", {42, 30, 30, 17}},
    {CPPageConfig01::kRight, PushLikeCheckBox, "→", {72, 47, 30, 17}},
    {CPPageConfig01::kLeft, PushLikeCheckBox, "←", {12, 47, 30, 17}},
    {CPPageConfig01::kDown, PushLikeCheckBox, "↓", {42, 65, 30, 17}},
};
const DialogTemplate kTemplate{"ドッキング", "MS UI Gothic", 9, 127, 105, kItems};

struct EdgeButton {
    int id;
    int code;
};
constexpr EdgeButton kButtons[] = {
    {CPPageConfig01::kUp, 1}, {CPPageConfig01::kRight, 2}, {CPPageConfig01::kLeft, 0}, {CPPageConfig01::kDown, 3}};
}  // namespace

CPPageConfig01::CPPageConfig01() : SheetPage(kTemplate) {}

void CPPageConfig01::OnInitDialog() {
    for (const EdgeButton& b : kButtons) {
        auto* button = Controls().Get<QPushButton>(b.id);
        button->setChecked(b.code == m_nPosition);
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { Choose(id); });
    }
    m_nInitialPosition = m_nPosition;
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
