/*
 * Runs the colour dialog on two colour maps, background and text, each paired with a current name
 * and an editable combo box. Back() and Text() bundle these four as references in a Group, so one
 * set of handlers serves both halves and writes straight into the public fields. OnInitDialog has
 * to run before exec, because it fills the combo boxes and creates the sample that every handler
 * repaints; DoModal keeps that order.
 */
#include "ui/dialogs/color_config_dlg.hpp"

#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>

#include "core/dialog_logic/color_names.hpp"
#include "core/dialog_logic/discard_question.hpp"
#include "core/text/encoding.hpp"
#include "platform/message_box.hpp"
#include "ui/bar/color_button.hpp"
#include "ui/dialogs/color_config_template.hpp"
#include "ui/dialogs/color_sample.hpp"
#include "ui/dialogs/combo_text.hpp"
#include "ui/dialogs/kept_text.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

std::optional<ColorRef> PickWithColorDialog(ColorRef initial, QWidget* parent) {
    const QColor picked = QColorDialog::getColor(ToQColor(initial), parent);
    // QColorDialog returns an invalid colour when the user cancels it.
    if (!picked.isValid()) return std::nullopt;
    return Rgb(picked.red(), picked.green(), picked.blue());
}

CColorConfigDlg::CColorConfigDlg(MessageBox& messages, ColorPicker picker, QWidget* parent)
    : QDialog(parent), messages_(messages), picker_(std::move(picker)) {
    using namespace colorconfig;
    controls_ = ApplyTemplate(*this, kTemplate);
    SetDialogFrame(*this);
    // activated fires only on a user's choice, so the handlers' own setCurrentIndex calls do not
    // come back here.
    connect(controls_.Get<QComboBox>(kBackNames), &QComboBox::activated, this, [this] { OnSelChange(Back()); });
    connect(controls_.Get<QComboBox>(kTextNames), &QComboBox::activated, this, [this] { OnSelChange(Text()); });
    connect(controls_.Get<QPushButton>(kBackAdd), &QPushButton::clicked, this, [this] { OnAddOrChange(Back()); });
    connect(controls_.Get<QPushButton>(kTextAdd), &QPushButton::clicked, this, [this] { OnAddOrChange(Text()); });
    connect(controls_.Get<QPushButton>(kBackDelete), &QPushButton::clicked, this, [this] { OnDelete(Back()); });
    connect(controls_.Get<QPushButton>(kTextDelete), &QPushButton::clicked, this, [this] { OnDelete(Text()); });
    connect(controls_.Get<QPushButton>(kOk), &QPushButton::clicked, this, &CColorConfigDlg::OnOK);
    connect(controls_.Get<QPushButton>(kCancel), &QPushButton::clicked, this, &QDialog::reject);
}

CColorConfigDlg::Group CColorConfigDlg::Back() {
    return {ColorGroup::Button, m_mapBack, m_strBackName, *controls_.Get<QComboBox>(colorconfig::kBackNames)};
}

CColorConfigDlg::Group CColorConfigDlg::Text() {
    return {ColorGroup::Font, m_mapText, m_strTextName, *controls_.Get<QComboBox>(colorconfig::kTextNames)};
}

void CColorConfigDlg::OnInitDialog() {
    // Copying the Group in the loop still writes to the dialog's members, since it holds
    // references.
    for (Group g : {Back(), Text()}) {
        FillCombo(g.combo, ColorNames(g.colors));
        // The stored name is selected only while the map still has it; otherwise FillCombo leaves
        // nothing selected.
        if (g.colors.contains(g.name)) SelectByListSearch(g.combo, g.name);
    }
    // Where the hidden buttons stand, above OK.
    m_sample = new ColorSample(*this, "200", {180, 60, 50, 14});
    // m_sample must exist before UpdateSample uses it.
    UpdateSample();
}

int CColorConfigDlg::DoModal() {
    OnInitDialog();
    return exec();
}

void CColorConfigDlg::UpdateSample() {
    m_sample->Show({.back = m_mapBack[m_strBackName], .text = m_mapText[m_strTextName]});
}

void CColorConfigDlg::OnSelChange(Group g) {
    g.name = SelectedText(g.combo);
    UpdateSample();
}

void CColorConfigDlg::OnAddOrChange(Group g) {
    // The typed name becomes the current one only with a picked colour: a
    // refusal or a cancelled picker leaves name and sample as they were.
    const std::string name = WindowText(g.combo);
    // Built-in names are refused before the empty-name check, with a refusal text that depends on
    // the group.
    if (IsBuiltInColorName(g.group, name)) {
        messages_.Show(std::string(ChangeRefusal(g.group)), MessageIcon::Error);
        return;
    }
    if (name.empty()) {
        messages_.Show(std::string(kEmptyColorNameWarning), MessageIcon::Warning);
        return;
    }
    if (!ConfirmKeptText(messages_, {g.combo.currentText()})) return;
    const auto known = g.colors.find(name);
    // An existing name opens the picker on its own colour, a new one on kNewColorPreset.
    const std::optional<ColorRef> picked = picker_(known != g.colors.end() ? known->second : kNewColorPreset, this);
    if (!picked) return;
    if (known == g.colors.end()) {
        // A new name goes to the top of the list and is selected; an existing one is found by
        // exact, case-sensitive text, so an entry differing only in case is not picked.
        g.combo.insertItem(0, FromSjis(name));
        g.combo.setCurrentIndex(0);
    } else {
        g.combo.setCurrentIndex(g.combo.findText(FromSjis(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    g.name = name;
    g.colors[name] = *picked;
    UpdateSample();
}

void CColorConfigDlg::OnDelete(Group g) {
    // Empty when the edit field no longer shows the selected entry, so typed text is never what
    // gets deleted.
    const std::string selected = SelectedText(g.combo);
    if (IsBuiltInColorName(g.group, selected)) {
        messages_.Show(std::string(DeleteRefusal(g.group)), MessageIcon::Error);
        return;
    }
    // The question needs a non-empty name that the map holds and a set daysUsing; zero days
    // deletes without asking, and any answer but Yes keeps the entry.
    if (!selected.empty() && g.colors.contains(selected) && daysUsing) {
        if (const int days = daysUsing(g.group, selected);
            days > 0 &&
            messages_.Show("「" + SjisToUtf8(selected) + "」は" + std::to_string(days) +
                               "日の予定で使われています．\n削除すると，その日は灰色で表示されます．\n削除しますか？",
                           MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
            return;
        }
    }
    if (!selected.empty()) g.colors.erase(selected);
    // The list is refilled from the map and its first name, if any, becomes current; an emptied
    // list leaves the current name empty.
    FillCombo(g.combo, ColorNames(g.colors));
    if (g.combo.count() > 0) g.combo.setCurrentIndex(0);
    g.name = SelectedText(g.combo);
    UpdateSample();
}

// A name typed but not added is offered before the dialog closes.
void CColorConfigDlg::OnOK() {
    // A typed name the map lacks is offered for adding; Yes takes the add button's path, picker
    // and refusals included.
    for (Group g : {Back(), Text()}) {
        const std::string typed = WindowText(g.combo);
        if (!typed.empty() && !g.colors.contains(typed) &&
            messages_.Show(DiscardQuestion(Unadded::kColorName), MessageIcon::Question, MessageButtons::YesNo) ==
                MessageAnswer::Yes)
            OnAddOrChange(g);
    }
    // A field that no longer shows its selected entry leaves that group's current name as it was.
    for (Group g : {Back(), Text()}) {
        if (auto selected = SelectedEntry(g.combo)) g.name = *selected;
    }
    accept();
}

}  // namespace pebble
