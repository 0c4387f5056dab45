/*
 * Lays out the colour dialog in dialog units: a background group and a text group, each with a
 * name combo box and add/change and delete buttons, then OK and Cancel on the right. Two hidden
 * add buttons share one place above OK.
 */
#include "ui/dialogs/color_config_template.hpp"

namespace pebble::colorconfig {

namespace {
using enum ItemKind;

// A combo box's height here includes its open list; ApplyTemplate gives the closed box a smaller
// height.
constexpr DialogItem kItems[] = {
    {kStaticId, GroupBox, "背景色", {6, 6, 168, 54}},
    {kStaticId, Label, "背景色名を入力", {12, 18, 55, 8}},
    {kBackNames, DropDownCombo, "", {78, 18, 84, 60}},
    {kBackAdd, PushButton, "追加/変更", {60, 36, 50, 14}},
    {kBackDelete, PushButton, "削除", {114, 36, 50, 14}},
    {kStaticId, GroupBox, "文字色", {6, 66, 168, 54}},
    {kStaticId, Label, "文字色名を入力", {12, 78, 55, 8}},
    {kTextNames, DropDownCombo, "", {78, 78, 84, 87}},
    {kTextAdd, PushButton, "追加/変更", {54, 96, 50, 14}},
    {kTextDelete, PushButton, "削除", {108, 96, 50, 14}},
    {kHiddenAdd1, PushButton, "追加", {180, 60, 50, 14}, true},
    {kHiddenAdd2, PushButton, "追加", {180, 60, 50, 14}, true},
    {kOk, DefaultPushButton, "OK", {180, 84, 50, 14}},
    {kCancel, PushButton, "キャンセル", {180, 102, 50, 14}},
};

// Each combo box takes its label's text as accessible name, which also makes that label its buddy.
constexpr ItemName kNames[] = {{kBackNames, "背景色名を入力"}, {kTextNames, "文字色名を入力"}};
}  // namespace

const DialogTemplate kTemplate{"色の設定", "MS Shell Dlg", 8, 238, 125, kItems, kNames};

}  // namespace pebble::colorconfig
