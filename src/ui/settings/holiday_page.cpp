/*
 * The holiday page copies m_nHolidays and showRokuyo into a radio pair and a check box when first
 * shown, and back from them on OK.
 */
#include "ui/settings/holiday_page.hpp"

#include <QCheckBox>
#include <QRadioButton>

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {kStaticId, Label, "祝日の判定に使う規則を選んでください", {6, 12, 200, 8}},
    {CPPageConfig41::kFixedLaw, RadioButton, "2003〜2006年の祝日法（従来どおり）", {12, 30, 200, 12}},
    {CPPageConfig41::kCurrentLaw, RadioButton, "現行の祝日法", {12, 48, 200, 12}},
    {CPPageConfig41::kRokuyo, CheckBox, "六曜を表示する", {6, 72, 200, 12}},
};
const DialogTemplate kTemplate{"祝日", "MS UI Gothic", 9, 222, 99, kItems};
}  // namespace

CPPageConfig41::CPPageConfig41() : SheetPage(kTemplate) {}

void CPPageConfig41::OnInitDialog() {
    // Any value other than 1 selects the fixed-law button; for example 2 opens as the fixed law
    // and OK then stores 0.
    Controls().Get<QRadioButton>(m_nHolidays == 1 ? kCurrentLaw : kFixedLaw)->setChecked(true);
    Controls().Get<QCheckBox>(kRokuyo)->setChecked(showRokuyo);
}

void CPPageConfig41::OnOK() {
    // Only the current-law button decides: checked gives 1, anything else 0.
    m_nHolidays = Controls().Get<QRadioButton>(kCurrentLaw)->isChecked() ? 1 : 0;
    showRokuyo = Controls().Get<QCheckBox>(kRokuyo)->isChecked();
}

}  // namespace pebble
