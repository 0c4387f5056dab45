#pragma once
// The two word-list pages: the list is read when the page is first shown,
// edited in memory, and written back on OK when it changed.
#include <string>
#include <vector>

#include "core/data/word_list.hpp"
#include "ui/settings/sheet_page.hpp"

namespace pebble {

class MessageBox;

class CWordListPage : public SheetPage {
public:
    enum Id : int { kText = 1005, kAdd = 1010, kDelete = 1012, kList = 1041 };

    bool m_bModified = false;
    std::string m_strText;             // last text taken from the field (Shift_JIS)
    std::vector<std::string> m_words;  // the page's copy of the list

    void OnOK() override;

protected:
    CWordListPage(const DialogTemplate& tmpl, std::string dataFolder, WordList which, MessageBox& messages);
    void OnInitDialog() override;

private:
    void TakeText();
    void Add();
    void Delete();
    void Refill();

    std::string dataFolder_;
    std::vector<std::string> loaded_;  // the list as read, for a merge with another bar's save
    WordList which_;
    MessageBox& messages_;
};

// The attribute list: kept sorted after every addition.
class CPPageConfig21 final : public CWordListPage {
public:
    CPPageConfig21(std::string dataFolder, MessageBox& messages);
};

// The memo list: new entries go to the end.
class CPPageConfig31 final : public CWordListPage {
public:
    CPPageConfig31(std::string dataFolder, MessageBox& messages);
};

}  // namespace pebble
