/*
 * Lays out the schedule editor as a table: one row per control with its id, kind, text and place
 * in dialog units, plus a list of names for assistive technology. ApplyTemplate turns these rows
 * into controls on the dialog, and the ids from the header are how CEditMemo later finds each
 * control.
 */
#include "ui/dialogs/edit_memo_template.hpp"

namespace pebble::editmemo {

namespace {
using enum ItemKind;

// Controls are created in table order. A combo box's height includes its drop-down list, so
// kStartHour is 162 units tall where a button is 14.
constexpr DialogItem kItems[] = {
    {kYear, DropDownList, "", {6, 7, 48, 96}},
    {kStaticId, Label, "年", {56, 9, 8, 8}},
    {kMonth, DropDownList, "", {66, 7, 30, 96}},
    {kStaticId, Label, "月", {98, 9, 8, 8}},
    {kDay, DropDownList, "", {108, 7, 30, 96}},
    {kStaticId, Label, "日", {141, 9, 8, 8}},
    {kWeekdayBox, ReadOnlyEdit, "", {156, 6, 18, 14}},
    {kPrevMonthButton, PushButton, "<<", {180, 6, 18, 14}},
    {kPrevWeekButton, PushButton, "<", {198, 6, 18, 14}},
    {kTodayButton, PushButton, "↑", {216, 6, 18, 14}},
    {kNextWeekButton, PushButton, ">", {234, 6, 18, 14}},
    {kNextMonthButton, PushButton, ">>", {252, 6, 18, 14}},
    {kBrowser, PushButton, "e", {276, 6, 19, 14}},
    {kSave, DefaultPushButton, "更新", {300, 6, 36, 14}},
    {kOk, PushButton, "OK", {342, 6, 36, 14}},
    {kCancel, PushButton, "キャンセル", {384, 6, 36, 14}},
    // The date's holiday name, old calendar date, 六曜 and solar term.
    {kAlmanacLine, Label, "", {6, 24, 414, 8}},
    {kBackColor, DropDownList, "", {48, 52, 60, 66}},
    {kStaticId, Label, "背景色", {12, 54, 30, 8}},
    {kTextColor, DropDownList, "", {48, 70, 60, 66}},
    {kStaticId, Label, "文字色", {12, 72, 30, 8}},
    {kAddColor, PushButton, "新しい色の追加", {114, 52, 60, 14}},
    {kFreeMemo, MultiLineEdit, "", {12, 106, 162, 54}},
    {kStartHour, DropDownList, "", {192, 52, 30, 162}},
    {kStartMinute, DropDownCombo, "", {228, 52, 30, 126}},
    {kEndHour, DropDownList, "", {276, 52, 30, 156}},
    {kEndMinute, DropDownCombo, "", {312, 52, 30, 126}},
    {kAdd, PushButton, "リストに追加", {348, 52, 66, 14}},
    {kAttribute, DropDownCombo, "", {211, 70, 60, 102}},
    {kStaticId, Label, "属性", {192, 72, 17, 8}},
    {kUpdate, PushButton, "選択ｱｲﾃﾑを更新", {348, 70, 66, 14}},
    {kMemo, DropDownCombo, "", {210, 88, 132, 126}},
    {kStaticId, Label, "メモ", {192, 91, 17, 8}},
    {kDelete, PushButton, "リストから削除", {348, 88, 66, 14}},
    {kNotify, CheckBox, "指定時間に通知する", {192, 108, 83, 10}},
    {kBefore, DropDownCombo, "", {282, 106, 48, 96}},
    {kStaticId, Label, "分前に通知", {336, 109, 40, 8}},
    {kTimeList, ListView, "", {192, 124, 222, 48}},
    {kStaticId, EtchedLine, "", {6, 34, 414, 1}},
    {kStaticId, GroupBox, "色の設定", {6, 40, 174, 48}},
    {kStaticId, GroupBox, "フリーメモ", {6, 94, 174, 72}},
    {kStaticId, GroupBox, "タイムスケジュールリスト", {186, 40, 234, 138}},
    {kStaticId, Label, "：", {222, 54, 6, 8}},
    {kStaticId, Label, "：", {306, 54, 6, 8}},
    {kStaticId, Label, "～", {264, 54, 8, 8}},
    {kStaticId, Label, "※　各種項目を変更したら「更新」ボタンを押して下さい．", {6, 170, 179, 8}},
};

// The hour and minute lists have no label of their own, so the names here tell them apart. 年, 月
// and 日 match labels in kItems, which then act as those lists' buddies.
constexpr ItemName kNames[] = {
    {kYear, "年"},
    {kMonth, "月"},
    {kDay, "日"},
    {kWeekdayBox, "曜日"},
    {kBackColor, "背景色"},
    {kTextColor, "文字色"},
    {kFreeMemo, "フリーメモ"},
    {kStartHour, "開始 時"},
    {kStartMinute, "開始 分"},
    {kEndHour, "終了 時"},
    {kEndMinute, "終了 分"},
    {kAttribute, "属性"},
    {kMemo, "メモ"},
    {kBefore, "分前に通知"},
    {kTimeList, "タイムスケジュールリスト"},
};
}  // namespace

// Every row must fit within the 424 × 183 dialog-unit client area. The lowest items, the schedule
// group box and the note, end at 178.
const DialogTemplate kTemplate{"スケジュール設定", "MS Shell Dlg", 8, 424, 183, kItems, kNames};

}  // namespace pebble::editmemo
