// Writes the page of a month with Japanese text, colours and a memo that
// holds markup to standard output, for the browser check.
#include <iostream>

#include "core/month_page/month_page.hpp"
#include "core/text/encoding.hpp"
#include "support/month_builder.hpp"

int main() {
    using namespace pebble;
    using namespace std::chrono_literals;
    MonthSchedule month;
    DayRecord& rec = test::AddDay(month, Ymd(2005, 3, 21), "pink", "holiday");
    rec.memo =
        Utf8ToSjis("春分の日\r\n<script>document.title='RAN'</script><img src=x onerror=\"document.title='RAN'\">");
    rec.timeSchedules.push_back({"10:00", "11:30", Utf8ToSjis("会議"), Utf8ToSjis("第三会議室"), true, 15min});
    ColorTable colors;
    colors.SetBuiltIns();
    colors.buttonColors["pink"] = Rgb(255, 192, 203);
    std::cout << MonthPageHtml(month, std::chrono::year{2005} / 3, colors, HolidayCalendar{});
    return 0;
}
