/*
 * Two settings pages share one class that edits a word list: the attribute list and the memo list,
 * each with its own dialog template and list kind. OnInitDialog reads the list, fills the list box
 * and wires the row selection to the text field and the buttons to Add and Delete. Add and Delete
 * change only the in-memory m_words and set m_bModified, and Refill redraws the box from it. OnOK
 * first offers a typed word that was never added, then saves only when something changed.
 */
#include "ui/settings/word_list_page.hpp"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "core/dialog_logic/discard_question.hpp"
#include "platform/message_box.hpp"
#include "ui/dialogs/kept_text.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

namespace {
using enum ItemKind;
using Id = CWordListPage::Id;

constexpr DialogItem kAttributeItems[] = {
    {kStaticId, Label, "スケジュールリストの属性を編集します．", {6, 12, 168, 8}},
    {kStaticId, Label, "編集結果はscheduleAttributes.txtに保存されます．", {6, 24, 168, 8}},
    {Id::kText, Edit, "", {6, 36, 66, 14}},
    {Id::kList, ListBox, "", {6, 54, 66, 96}},
    {Id::kAdd, PushButton, "追加", {84, 36, 50, 14}},
    {Id::kDelete, PushButton, "削除", {84, 54, 50, 14}},
};
constexpr ItemName kAttributeNames[] = {{Id::kText, "属性"}, {Id::kList, "属性の一覧"}};
const DialogTemplate kAttributeTemplate{"属性", "MS UI Gothic", 9, 235, 156, kAttributeItems, kAttributeNames};

constexpr DialogItem kMemoItems[] = {
    {kStaticId, Label, "スケジュールリストのメモを編集します．", {6, 12, 168, 8}},
    {kStaticId, Label, "編集結果はscheduleListMemo.txtに保存されます．", {6, 24, 168, 8}},
    {Id::kText, Edit, "", {6, 36, 138, 14}},
    {Id::kAdd, PushButton, "追加", {150, 36, 50, 14}},
    {Id::kDelete, PushButton, "削除", {150, 54, 50, 14}},
    {Id::kList, ListBox, "", {6, 54, 138, 90}},
};
constexpr ItemName kMemoNames[] = {{Id::kText, "メモ"}, {Id::kList, "メモの一覧"}};
const DialogTemplate kMemoTemplate{"スケジュールメモ", "MS UI Gothic", 9, 235, 156, kMemoItems, kMemoNames};
}  // namespace

CWordListPage::CWordListPage(const DialogTemplate& tmpl, std::string dataFolder, WordList which, MessageBox& messages)
    : SheetPage(tmpl), dataFolder_(std::move(dataFolder)), which_(which), messages_(messages) {}

CPPageConfig21::CPPageConfig21(std::string dataFolder, MessageBox& messages)
    : CWordListPage(kAttributeTemplate, std::move(dataFolder), WordList::Attributes, messages) {}

CPPageConfig31::CPPageConfig31(std::string dataFolder, MessageBox& messages)
    : CWordListPage(kMemoTemplate, std::move(dataFolder), WordList::Memos, messages) {}

void CWordListPage::OnInitDialog() {
    // The list is kept twice: m_words is the copy that gets edited, while loaded_ stays as read
    // and goes to SaveWordList on OK.
    m_words = loaded_ = LoadWordList(dataFolder_, which_);
    Refill();
    auto* list = Controls().Get<QListWidget>(kList);
    // Choosing a row copies its text into the field, so Delete acts on the chosen word; a row of
    // -1, meaning no current row, is skipped.
    connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
        if (row >= 0) Controls().Get<QLineEdit>(kText)->setText(list->item(row)->text());
    });
    connect(Controls().Get<QPushButton>(kAdd), &QPushButton::clicked, this, [this] { Add(); });
    connect(Controls().Get<QPushButton>(kDelete), &QPushButton::clicked, this, [this] { Delete(); });
}

void CWordListPage::TakeText() { m_strText = ToSjis(Controls().Get<QLineEdit>(kText)->text()); }

void CWordListPage::Add() {
    // When ConfirmKeptText returns false, nothing is taken or added.
    if (!ConfirmKeptText(messages_, {Controls().Get<QLineEdit>(kText)->text()})) return;
    TakeText();
    // An empty field, or a word already in the list, adds nothing and leaves m_bModified as it
    // was.
    if (m_strText.empty() || !AppendIfAbsent(m_words, m_strText)) return;
    m_bModified = true;
    if (which_ == WordList::Attributes) SortWords(m_words);
    Refill();
}

void CWordListPage::Delete() {
    TakeText();
    if (m_strText.empty()) return;
    // Every copy of the word is removed, and the flag is set only when one was found; the box is
    // still redrawn and the field cleared either way.
    if (RemoveAll(m_words, m_strText)) m_bModified = true;
    Refill();
    Controls().Get<QLineEdit>(kText)->clear();
}

void CWordListPage::Refill() {
    auto* list = Controls().Get<QListWidget>(kList);
    // Signals are blocked while the box is rebuilt, so clearing it fires no currentRowChanged that
    // would overwrite the field.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& word : m_words) list->addItem(FromSjis(word));
}

// A word typed but not added is offered before the sheet closes.
void CWordListPage::OnOK() {
    // When the page was never shown there is no field to read, and m_bModified is still false, so
    // nothing is asked and nothing is saved.
    if (IsCreated()) {
        const std::string typed = ToSjis(Controls().Get<QLineEdit>(kText)->text());
        // The question comes only for a non-empty word not yet in the list; Yes runs the same Add
        // as the button, including its ConfirmKeptText step.
        if (!typed.empty() && std::find(m_words.begin(), m_words.end(), typed) == m_words.end() &&
            messages_.Show(DiscardQuestion(Unadded::kWord), MessageIcon::Question, MessageButtons::YesNo) ==
                MessageAnswer::Yes)
            Add();
    }
    if (!m_bModified) return;
    // The list as read goes along with the edited one; a false return shows a warning chosen by
    // which list this is.
    if (!SaveWordList(dataFolder_, which_, m_words, loaded_))
        messages_.Show(std::string(WordListSaveFailureMessage(which_)), MessageIcon::Warning);
}

}  // namespace pebble
