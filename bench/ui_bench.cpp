// Offscreen costs of what a click shows: the strip's refresh after a month
// command and the schedule editor's opening for a day, each until painted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>

#include <chrono>
#include <thread>

#include "bench/heavy_month.hpp"
#include "core/data/month_file.hpp"
#include "tests/support/service_doubles.hpp"
#include "ui/bar/calendar_bar.hpp"
#include "ui/bar/color_button.hpp"
#include "ui/dialogs/day_command.hpp"
#include "ui/dialogs/edit_memo.hpp"

namespace pebble::bench {
namespace {

// Counts the paints of one widget, to prove a loop really repainted.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct BarFixture {
    TempDataFolder folder;
    test::ServiceDoubles doubles{folder.Path(), LocalTime{Ymd(kHeavyYear, kHeavyMonth, 15), 7, 0, 0}};
    Services& services = doubles.services;
    BarFixture() {
        WriteHeavyMonthFile(folder.Path(), kHeavyMonth);
        WriteHeavyMonthFile(folder.Path(), kHeavyMonth + 1);
    }
};

// A docked top bar as the frame lays it out.
void ShowStrip(CCalendarBar& strip) {
    strip.ReadShownMonth();
    strip.Create();
    strip.setGeometry(0, 0, 1024, 26);
    strip.LayoutCells(true, Edge::kTop);
    strip.show();
    QApplication::processEvents();
}

// Month file reload, tooltips, colours, marks and the repaint of every cell,
// alternating between two heavy months. The files are older than the month
// cache's settling time, as a user's files are when flipping through them;
// `fresh` files are read every time, as right after a save; `rokuyo` puts
// 六曜 in the cells; `reader`: a screen reader has asked for the strip, so
// every day's spoken name and description are made again too.
void BM_StripMonthCommand(benchmark::State& state) {
    BarFixture f;
    if (state.range(0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    CCalendarBar strip(f.services, HolidayCalendar{});
    ShowStrip(strip);
    strip.SetRokuyo(state.range(1) != 0);
    if (state.range(2) != 0) QAccessible::queryAccessibleInterface(&strip)->childCount();
    PaintCounter counter;
    strip.Button(kIdFirstDay)->installEventFilter(&counter);
    bool forward = true;
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        if (fresh) {
            const DateInfo next =
                HolidayCalendar{}.Describe(Ymd(kHeavyYear, forward ? kHeavyMonth + 1 : kHeavyMonth, 1));
            utimensat(AT_FDCWD, MonthFilePath(f.folder.Path(), next.monthKey).c_str(), nullptr, 0);  // changed just now
        }
        strip.MonthCommand(forward ? MonthStep::kNext : MonthStep::kPrevious);
        QApplication::processEvents();
        forward = !forward;
    }
    if (counter.paints < static_cast<int>(state.iterations())) state.SkipWithError("the cells were not repainted");
}
BENCHMARK(BM_StripMonthCommand)
    ->ArgNames({"fresh", "rokuyo", "reader"})
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// What a screen reader is told for the heavy month: the month label's and
// every day cell's name and description, as at each month change.
void BM_StripSpeech(benchmark::State& state) {
    BarFixture f;
    CCalendarBar strip(f.services, HolidayCalendar{});
    ShowStrip(strip);
    strip.StartSpeaking();
    for (auto _ : state) strip.SpeakCells();
}
BENCHMARK(BM_StripSpeech)->Unit(benchmark::kMicrosecond);

// A click on a day cell until the editor is shown and painted with the
// day's heavy schedule list; then it is cancelled.
void BM_EditorOpenForDay(benchmark::State& state) {
    BarFixture f;
    CCalendarBar strip(f.services, HolidayCalendar{});
    ShowStrip(strip);
    int painted = 0;
    const EditorRunner showAndCancel = [&painted](CEditMemo& editor) {
        editor.show();
        QApplication::processEvents();
        painted += editor.isVisible() ? 1 : 0;
        return static_cast<int>(QDialog::Rejected);
    };
    for (auto _ : state) {
        RunDayCommand(strip, 15, f.services, showAndCancel);
        QApplication::processEvents();
    }
    if (painted != static_cast<int>(state.iterations())) state.SkipWithError("the editor was not shown");
}
BENCHMARK(BM_EditorOpenForDay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pebble::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
