/*
 * Collects the characters that CharactersCp932Lacks reports for UTF-8 texts into one
 * space-separated list, then wraps it in a question for text fields or a refusal for a file path;
 * both return "" when the list is empty, so a caller can test for emptiness to skip the dialog.
 */
#include "core/dialog_logic/unkept_text.hpp"

#include <algorithm>

#include "core/text/encoding.hpp"

namespace pebble {

namespace {
std::string Listed(const std::vector<std::string>& utf8Texts) {
    std::vector<std::string> lacking;
    for (const std::string& text : utf8Texts) {
        // A character found in several texts, or more than once, is listed once, at its first
        // place.
        for (std::string& c : CharactersCp932Lacks(text))
            if (std::find(lacking.begin(), lacking.end(), c) == lacking.end()) lacking.push_back(std::move(c));
    }
    std::string list;
    for (const std::string& c : lacking) list += (list.empty() ? "" : " ") + c;
    return list;
}
}  // namespace

std::string UnkeptCharactersQuestion(const std::vector<std::string>& utf8Texts) {
    const std::string list = Listed(utf8Texts);
    if (list.empty()) return {};
    return "保存できない文字があります：" + list + "\n「?」に置き換えて保存しますか？\n（「いいえ」で入力に戻ります）";
}

std::string UnkeptPathMessage(const std::string& utf8Path) {
    const std::string list = Listed({utf8Path});
    if (list.empty()) return {};
    return "保存できない文字があります：" + list + "\nこの名前のファイルは使えません．\n" + utf8Path;
}

}  // namespace pebble
