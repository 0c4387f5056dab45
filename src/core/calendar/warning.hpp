#pragma once
// Core code cannot show message boxes; where it must warn the user it calls a
// sink that the user-interface layer connects to its message-box service.
#include <functional>
#include <string_view>

namespace pebble {

// Receives a UTF-8 warning text (shown with the warning icon).
using WarningSink = std::function<void(std::string_view)>;

inline constexpr std::string_view kWeekdayWarning = "日付から曜日の取得に失敗しました．";

}  // namespace pebble
