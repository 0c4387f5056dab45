/*
 * Control ids of the colour dialog; the dialog finds its combo boxes and buttons by these values.
 */
#pragma once
// Dialog template 132: the colour configuration "色の設定".
#include "ui/dialogs/dialog_template.hpp"

namespace pebble::colorconfig {

enum Id : int {
    kOk = 1,
    kCancel = 2,
    kBackNames = 1007,
    kTextNames = 1008,
    kBackAdd = 1010,
    kTextAdd = 1012,
    kHiddenAdd1 = 1013,
    kBackDelete = 1014,
    kHiddenAdd2 = 1015,
    kTextDelete = 1016,
};

extern const DialogTemplate kTemplate;

}  // namespace pebble::colorconfig
