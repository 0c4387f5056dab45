/*
 * Maps each kind of input about to be thrown away to the one Yes/No question every dialog asks for
 * it; typed entries are offered for adding, lists, memos and colours for saving.
 */
#include "core/dialog_logic/discard_question.hpp"

namespace pebble {

const char* DiscardQuestion(Unadded what) {
    switch (what) {
    case Unadded::kSchedule: return "入力したスケジュールはリストに追加されていません．\n追加しますか？";
    case Unadded::kWord: return "入力した語はリストに追加されていません．\n追加しますか？";
    case Unadded::kColorName: return "入力した色の名前は追加されていません．\n追加しますか？";
    case Unadded::kSchedules: return "リストのスケジュールは保存されていません．\n保存しますか？";
    case Unadded::kMemo: return "入力したメモは保存されていません．\n保存しますか？";
    case Unadded::kColors: return "選んだ色は保存されていません．\n保存しますか？";
    }
    // Reached only for a value outside the enumerators, which gets an empty question.
    return "";
}

}  // namespace pebble
