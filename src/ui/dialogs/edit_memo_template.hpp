/*
 * Names the control ids of the schedule editor's template and declares that template. Each id keys
 * both a template row and a DialogControls lookup, which keeps only one widget per id, so ids stay
 * unique.
 */
#pragma once
// Dialog template 131: the schedule editor "スケジュール設定".
#include "ui/dialogs/dialog_template.hpp"

namespace pebble::editmemo {

enum Id : int {
    kOk = 1,
    kCancel = 2,
    kNotify = 1004,
    kFreeMemo = 1005,
    kWeekdayBox = 1006,
    kYear = 1007,
    kMonth = 1008,
    kDay = 1009,
    kDelete = 1010,
    kAddColor = 1012,
    kAdd = 1013,
    kUpdate = 1014,
    kPrevMonthButton = 1015,
    kPrevWeekButton = 1016,
    kBackColor = 1017,
    kTextColor = 1018,
    kAttribute = 1022,
    kTimeList = 1025,
    kStartHour = 1026,
    kEndHour = 1027,
    kTodayButton = 1028,
    kNextWeekButton = 1029,
    kNextMonthButton = 1030,
    kSave = 1031,
    kBrowser = 1035,
    kStartMinute = 1037,
    kEndMinute = 1038,
    kMemo = 1039,
    kBefore = 1040,
    kAlmanacLine = 1041,
};

extern const DialogTemplate kTemplate;

}  // namespace pebble::editmemo
