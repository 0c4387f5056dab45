#include "ui/bar/calendar_bar.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

#include <gtest/gtest.h>

#include "core/bar_logic/strip_layout.hpp"
#include "core/data/month_file.hpp"
#include "core/text/encoding.hpp"
#include "support/month_builder.hpp"
#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "support/widget_fixture.hpp"
#include "ui/bar/bar_font.hpp"
#include "ui/bar/color_button.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

// Characters of `text` that `font` draws with no glyph at all (.notdef).
QString Missing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {}
    layout.endLayout();
    int glyphs = 0;
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        glyphs += static_cast<int>(run.glyphIndexes().size());
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) missing += QStringLiteral("?");
    }
    return glyphs == 0 && !text.isEmpty() ? text : missing;
}

// Whether the widget as drawn has red in it (text edges are blended).
bool DrawnInRed(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90) return true;
    return false;
}

// Today is Tuesday 15 March 2005; the data folder is a temporary one.
class CalendarBarTest : public ::testing::Test {
protected:
    void WriteMonth(const MonthSchedule& schedule, int year, int month) const {
        ASSERT_TRUE(WriteMonthFile(folder.Path(), schedule, Ym(year, month), HolidayCalendar{}));
    }

    // What the frame does: colours and the shown month's file, then the window.
    CCalendarBar& Make(int width = 1000, int height = 40) {
        bar = std::make_unique<CCalendarBar>(services, HolidayCalendar{});
        bar->setPalette(test::ClassicPalette());
        MonthSchedule schedule;
        ReadMonthFile(folder.Path(), MonthKey(bar->Model().Shown().month), schedule, HolidayCalendar{});
        bar->Load({}, std::move(schedule));
        bar->resize(width, height);
        bar->Create();
        bar->LayoutCells(true, Edge::kTop);
        return *bar;
    }
    CColorButton* Day(int d) const { return bar->Button(kIdFirstDay + d - 1); }
    CColorButton* Weekday(int d) const { return bar->Button(kIdFirstWeekday + d - 1); }
    QString Labels() const {
        return bar->Label(kIdYearLabel)->text() + bar->Label(kIdSlashLabel)->text() + bar->Label(kIdMonthLabel)->text();
    }
    void ShowMonth(int year, int month) {
        bar->TakeEditorResult({}, HolidayCalendar{}.Describe(Ymd(year, month, 1)), bar->Model().Schedule());
    }

    test::ScopedDataFolder folder;
    test::ServiceDoubles doubles{folder.Path(), LocalTime{Ymd(2005, 3, 15), 12, 0, 0}};
    FixedClock& clock = doubles.clock;
    RecordingMessageBox& messages = doubles.messages;
    FixedSystemMetrics& metrics = doubles.metrics;
    Services& services = doubles.services;
    std::unique_ptr<CCalendarBar> bar;
};

TEST_F(CalendarBarTest, ShortMonthDisablesTheCellsPastItsEnd) {
    Make();
    QSignalSpy commands(bar.get(), &CCalendarBar::command);
    bar->MonthCommand(MonthStep::kPrevious);
    EXPECT_EQ(Labels(), "2005/2");
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(Day(d)->isEnabled(), d <= 28) << d;
        EXPECT_EQ(Weekday(d)->isEnabled(), d <= 28) << d;
    }
    EXPECT_EQ(Weekday(29)->text(), "火");  // the weekday names run on
    bar->show();
    QTest::mouseClick(Day(29), Qt::LeftButton);
    QTest::mouseClick(Day(28), Qt::LeftButton);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), 101 + 28);
}

TEST_F(CalendarBarTest, TooltipsAndMarksFollowTheShownMonth) {
    MonthSchedule march;
    DayRecord& busy = test::AddDay(march, Ymd(2005, 3, 15));
    busy.timeSchedules = {{"09:00", "10:00", Utf8ToSjis("会議"), Utf8ToSjis("本社"), true, 5min},
                          {"15:00", "16:00", "", "", false, 0min}};
    busy.memo = Utf8ToSjis("メモ");
    test::AddDay(march, Ymd(2005, 3, 5));  // neither schedules nor memo
    WriteMonth(march, 2005, 3);
    MonthSchedule april;
    test::AddDay(april, Ymd(2005, 4, 30)).memo = "x";
    WriteMonth(april, 2005, 4);

    Make();
    EXPECT_EQ(bar->TipText(Day(15)), "2005/03/15（火）\n旧2月6日　先勝\n*09:00～10:00[会議]本社\n 15:00～16:00\nメモ");
    EXPECT_TRUE(Day(15)->m_bScheduleMark);
    EXPECT_TRUE(Day(15)->m_bMemoMark);
    EXPECT_EQ(bar->TipText(Day(5)), "2005/03/05（土）\n旧1月25日　先勝　啓蟄\n");
    EXPECT_FALSE(Day(5)->m_bScheduleMark || Day(5)->m_bMemoMark);
    EXPECT_EQ(bar->TipText(Day(31)), "2005/03/31（木）\n旧2月22日　大安\n");  // the file holds every day
    EXPECT_EQ(bar->TipText(bar->Button(kIdNext)), "来月に移動");

    bar->MonthCommand(MonthStep::kNext);
    EXPECT_EQ(bar->TipText(Day(15)), "2005/04/15（金）\n旧3月7日　先負\n");
    EXPECT_FALSE(Day(15)->m_bScheduleMark || Day(15)->m_bMemoMark);
    EXPECT_TRUE(Day(30)->m_bMemoMark);
    EXPECT_EQ(bar->TipText(Day(31)), "");  // no tip of March left on a disabled cell
    bar->MonthCommand(MonthStep::kPrevious);
    EXPECT_TRUE(Day(15)->m_bScheduleMark);
}

// A month file that does not parse is shown as not read, not as an empty
// month: no marks, and its number and days say so with the file and reason.
TEST_F(CalendarBarTest, MonthFileThatDoesNotParseIsShownAsNotRead) {
    MonthSchedule april;
    test::AddDay(april, Ymd(2005, 4, 15)).memo = "x";
    WriteMonth(april, 2005, 4);
    const std::string path = MonthFilePath(folder.Path(), "200504");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 9));  // "</root>\r\n" gone
    file.close();

    Make();
    QAccessible::queryAccessibleInterface(bar.get())->childCount();  // a screen reader walks the strip
    bar->MonthCommand(MonthStep::kNext);
    ASSERT_EQ(messages.shown.size(), 1u);
    for (const QString& tip : {bar->TipText(Day(15)), bar->TipText(Day(1)), bar->Label(kIdMonthLabel)->toolTip(),
                               Day(15)->accessibleDescription(), bar->Label(kIdYearLabel)->accessibleDescription()}) {
        EXPECT_TRUE(tip.startsWith(QStringLiteral("予定ファイルを読めません"))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QString::fromStdString(path))) << tip.toStdString();
    }
    EXPECT_FALSE(Day(15)->m_bMemoMark);
    EXPECT_EQ(bar->TipText(Day(31)), "");
    EXPECT_TRUE(DrawnInRed(bar->Label(kIdMonthLabel)));

    bar->MonthCommand(MonthStep::kPrevious);  // a month read looks as ever
    EXPECT_TRUE(bar->TipText(Day(15)).startsWith(QStringLiteral("2005/03/15（火）")));
    EXPECT_EQ(bar->Label(kIdMonthLabel)->toolTip(), "");
    EXPECT_EQ(bar->Label(kIdYearLabel)->accessibleDescription(), "");
    EXPECT_FALSE(DrawnInRed(bar->Label(kIdMonthLabel)));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));  // the user mends the file
    WriteMonth(april, 2005, 4);
    bar->MonthCommand(MonthStep::kNext);
    EXPECT_TRUE(Day(15)->m_bMemoMark);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The tip keeps its lines; a line wider than the tip is wrapped when shown.
TEST_F(CalendarBarTest, LongTipLinesWrapWhenShown) {
    MonthSchedule march;
    test::AddDay(march, Ymd(2005, 3, 15)).memo = Utf8ToSjis(std::string(40 * 3, 'x') + " " + std::string(120, 'y'));
    WriteMonth(march, 2005, 3);
    Make();
    bar->show();
    const QString tip = bar->TipText(Day(15));
    ASSERT_EQ(tip.count(QLatin1Char('\n')), 2);  // the almanac line, then the memo
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), Day(15)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Day(15), &help);
    EXPECT_GT(QToolTip::text().count(QLatin1Char('\n')), 1);
    EXPECT_EQ(QString(QToolTip::text()).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
              QString(tip).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')));
    QToolTip::hideText();
}

TEST_F(CalendarBarTest, MonthButtonsStopAtTheLimitsButStillReload) {
    Make();
    MonthSchedule jan2000;
    test::AddDay(jan2000, Ymd(2000, 1, 1)).memo = "y2k";
    WriteMonth(jan2000, 2000, 1);
    ShowMonth(2000, 1);
    bar->MonthCommand(MonthStep::kPrevious);
    EXPECT_EQ(Labels(), "2000/1");
    EXPECT_TRUE(Day(1)->m_bMemoMark);  // read at the limit too

    ShowMonth(2038, 12);
    bar->MonthCommand(MonthStep::kNext);
    EXPECT_EQ(Labels(), "2038/12");
    EXPECT_FALSE(Day(1)->m_bMemoMark);

    ShowMonth(2037, 12);
    bar->MonthCommand(MonthStep::kNext);
    EXPECT_EQ(Labels(), "2038/1");
    bar->MonthCommand(MonthStep::kTodays);
    EXPECT_EQ(Labels(), "2005/3");
}

TEST_F(CalendarBarTest, TodaysWeekdayCellIsHighlightedOnlyInTodaysMonth) {
    Make();
    const auto highlighted = [this] {
        std::vector<int> days;
        for (int d = 1; d <= 31; ++d)
            if (Weekday(d)->m_bPlain) days.push_back(d);
        return days;
    };
    EXPECT_EQ(highlighted(), std::vector<int>{15});
    EXPECT_EQ(Weekday(15)->m_crBack, Rgb(255, 255, 153));
    EXPECT_EQ(Day(15)->m_crBack, Rgb(192, 192, 192));  // the number cell is an ordinary day
    bar->MonthCommand(MonthStep::kNext);
    EXPECT_TRUE(highlighted().empty());
    bar->MonthCommand(MonthStep::kTodays);
    EXPECT_EQ(highlighted(), std::vector<int>{15});
}

TEST_F(CalendarBarTest, DayColoursFromRecordsWithBuiltInsWinning) {
    MonthSchedule march;
    DayRecord& gone = test::AddDay(march, Ymd(2005, 3, 1));  // names removed from the colour file
    gone.buttonName = "removed";
    gone.fontName = "removed";
    DayRecord& red = test::AddDay(march, Ymd(2005, 3, 2));
    red.buttonName = "today";
    red.fontName = "Sunday";
    WriteMonth(march, 2005, 3);
    bar = nullptr;
    auto& b = Make();
    EXPECT_EQ(Day(1)->m_crBack, Rgb(100, 100, 100));
    EXPECT_FALSE(Day(1)->m_bCustomText);
    EXPECT_EQ(Day(2)->m_crBack, Rgb(255, 255, 153));
    EXPECT_TRUE(Day(2)->m_bCustomText);
    EXPECT_EQ(Day(2)->m_crText, Rgb(255, 0, 0));
    EXPECT_EQ(Day(6)->m_nTextKind, DayState::kSunday);
    EXPECT_EQ(Day(21)->m_nTextKind, DayState::kHoliday);

    // A colour file that redefines a built-in name loses to the built-in.
    CCalendarBar other(services, HolidayCalendar{});
    ColorTable file;
    file.buttonColors["normal"] = Rgb(1, 2, 3);
    other.Load(file, {});
    other.Create();
    EXPECT_EQ(other.Model().Colors().buttonColors.at("normal"), Rgb(192, 192, 192));
    EXPECT_EQ(b.Button(kIdNext)->m_nTextKind, DayState::kWeekday);
}

TEST_F(CalendarBarTest, ClicksBecomeCommandsAndRightClickAsksToQuit) {
    Make();
    bar->show();
    QSignalSpy commands(bar.get(), &CCalendarBar::command);
    for (const int id : std::initializer_list<int>{kIdExit, kIdHide, kIdFirstDay + 20, kIdPrevious, kIdThisMonth,
                                                   kIdNext, kIdSettings})
        QTest::mouseClick(bar->Button(id), Qt::LeftButton);
    QTest::mouseClick(Weekday(3), Qt::LeftButton);                     // weekday cells carry no command
    QTest::mouseDClick(bar.get(), Qt::LeftButton, {}, QPoint(5, 38));  // background: nothing
    // The right button on any cell or button does nothing.
    for (const int id : std::initializer_list<int>{kIdFirstDay, kIdFirstWeekday + 4, kIdPrevious, kIdExit, kIdSettings})
        QTest::mouseClick(bar->Button(id), Qt::RightButton);
    std::vector<int> ids;
    for (const auto& args : commands) ids.push_back(args[0].toInt());
    EXPECT_EQ(ids, (std::vector<int>{100, 101, 122, 133, 134, 135, 153}));
    EXPECT_EQ(Labels(), "2005/3");  // the frame runs the month commands, not the click
    EXPECT_TRUE(messages.shown.empty());

    commands.clear();
    messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
    QTest::mouseClick(bar.get(), Qt::RightButton, {}, QPoint(5, 38));
    QCoreApplication::processEvents();
    EXPECT_TRUE(commands.isEmpty());
    QTest::mouseClick(bar.get(), Qt::RightButton, {}, QPoint(5, 38));
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), kIdAppExit);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], (MessageRequest{"終了しますか？", MessageIcon::Question, MessageButtons::YesNo}));
}

TEST_F(CalendarBarTest, LayoutPutsTheWeekdayCellsOnTheScreenSide) {
    Make(1000, 48);
    const auto below = [](const QWidget* a, const QWidget* b) { return a->geometry().top() >= b->geometry().bottom(); };
    const auto rightOf = [](const QWidget* a, const QWidget* b) {
        return a->geometry().left() >= b->geometry().right();
    };
    EXPECT_TRUE(below(Day(1), Weekday(1)));
    EXPECT_TRUE(bar->IsHorizontal());
    bar->LayoutCells(true, Edge::kBottom);
    EXPECT_TRUE(below(Weekday(31), Day(31)));

    bar->resize(60, 700);
    bar->LayoutCells(false, Edge::kRight);
    EXPECT_TRUE(rightOf(Weekday(1), Day(1)));
    EXPECT_FALSE(bar->IsHorizontal());
    bar->LayoutCells(false, Edge::kLeft);
    EXPECT_TRUE(rightOf(Day(1), Weekday(1)));
}

TEST_F(CalendarBarTest, AnyChangeOfSizeLaysTheStripOutAgain) {
    Make(1270, 48);
    bar->show();
    for (const QSize size : {QSize(1014, 48), QSize(630, 48), QSize(1270, 48)}) {
        bar->resize(size);
        EXPECT_TRUE(bar->contentsRect().contains(bar->Button(kIdExit)->geometry())) << size.width();
        EXPECT_GT(bar->Button(kIdExit)->geometry().right(), size.width() * 9 / 10) << size.width();
    }
}

// What a control's text needs in the font it is drawn in, measured here
// rather than taken from the layout: a cell's caption with the cell's edges,
// a label's text as it is.
QSize Needs(const QWidget* control, const QString& text) {
    const QFontMetrics fm(control->font());
    const auto* cell = qobject_cast<const CColorButton*>(control);
    const int edges = cell != nullptr ? 2 * cell->EdgeWidth() : 0;
    return {fm.horizontalAdvance(text) + edges, fm.height() + edges};
}

// Screens from 1024x768 to 2560x1600 at scale 1, 1.5 and 2, on every edge:
// the bar as thick as the frame docks it (the frame's 4-pixel borders
// aside), every cell, button and label at least as large as its text needs,
// inside the strip and over no other.
TEST_F(CalendarBarTest, EveryTextGetsWhatItNeedsOnEveryScreenScaleAndEdge) {
    const QSize screens[] = {{1024, 768}, {1280, 800}, {1920, 1200}, {2560, 1600}};
    const qreal scales[] = {1.0, 1.5, 2.0};
    const Edge edges[] = {Edge::kLeft, Edge::kTop, Edge::kRight, Edge::kBottom};
    Make();
    bar->MonthCommand(MonthStep::kNext);  // the weekday cells in their larger size
    for (const QSize device : screens) {
        for (const qreal scale : scales) {
            // Qt's logical pixels at that scale; the widget test runs at 1.
            const QSize screen(qRound(device.width() / scale), qRound(device.height() / scale));
            metrics.screenWidth = screen.width();
            metrics.screenHeight = screen.height();
            for (const Edge edge : edges) {
                const bool horizontal = IsHorizontalEdge(edge);
                const int length = (horizontal ? screen.width() : screen.height()) - 8;
                const int thickness = bar->Thickness(horizontal, edge, length);
                bar->resize(horizontal ? QSize(length, thickness) : QSize(thickness, length));
                bar->LayoutCells(horizontal, edge);
                const std::string where = std::to_string(device.width()) + "x" + std::to_string(device.height()) +
                                          " scale " + std::to_string(scale) + " edge " +
                                          std::to_string(static_cast<int>(edge));
                EXPECT_LE(thickness, (horizontal ? screen.height() : screen.width()) / 6) << where;
                std::vector<std::pair<const QWidget*, QString>> shown;
                for (const auto* label : bar->findChildren<QLabel*>()) shown.emplace_back(label, label->text());
                for (const auto* cell : bar->findChildren<CColorButton*>()) {
                    // Every day number, also those of longer months.
                    const bool day = cell->text().toInt() > 0 && cell->m_nTextKind != DayState::kWeekday;
                    shown.emplace_back(cell, day ? QStringLiteral("28") : cell->text());
                }
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const auto& [control, text] = shown[i];
                    const QRect got = control->geometry();
                    const QSize need = Needs(control, text);
                    EXPECT_TRUE(got.width() >= need.width() && got.height() >= need.height())
                        << where << " \"" << text.toStdString() << "\" needs " << need.width() << "x" << need.height()
                        << ", gets " << got.width() << "x" << got.height();
                    EXPECT_TRUE(bar->contentsRect().contains(got)) << where << " " << text.toStdString();
                    for (std::size_t j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(got.intersects(shown[j].first->geometry()))
                            << where << " " << text.toStdString() << " over " << shown[j].second.toStdString();
                }
            }
        }
    }
}

// 23 December 2026 is a holiday only under the 2003-2006 rules. After the
// switch its cells take the holiday kind at once, and the day's number,
// whose record names a text colour, is drawn once in that colour: no
// holiday-coloured fringe from a first caption under it.
TEST_F(CalendarBarTest, ALawChangeGivesEveryCellOneLook) {
    clock.Set(LocalTime{Ymd(2026, 12, 15), 12, 0, 0});
    MonthSchedule december;
    test::AddDay(december, Ymd(2026, 12, 23)).memo = "m";
    WriteMonth(december, 2026, 12);
    Make();
    bar->show();
    EXPECT_EQ(Day(23)->m_nTextKind, DayState::kWeekday);
    bar->SetHolidays(HolidayCalendar{HolidayLaw::Fixed});
    bar->MonthCommand(MonthStep::kShown);
    EXPECT_EQ(Day(23)->m_nTextKind, DayState::kHoliday);
    EXPECT_EQ(Weekday(23)->m_nTextKind, DayState::kHoliday);
    EXPECT_TRUE(Day(23)->m_bCustomText);
    const QImage cell = test::Grab(*Day(23));
    int fringe = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QColor c = cell.pixelColor(x, y);
            if (c.red() > c.green() + 40 && c.blue() > c.green() + 40) ++fringe;
        }
    }
    EXPECT_EQ(fringe, 0);
}

TEST_F(CalendarBarTest, LeapDayIsColouredFromTheStart) {
    clock.Set(LocalTime{Ymd(2004, 2, 10), 12, 0, 0});
    MonthSchedule february;
    test::AddDay(february, Ymd(2004, 2, 29)).buttonName = "today";
    WriteMonth(february, 2004, 2);
    Make();
    EXPECT_EQ(Day(29)->m_crBack, Rgb(255, 255, 153));
    EXPECT_TRUE(Day(29)->isEnabled());
}

TEST_F(CalendarBarTest, TipsHaveTheirOwnMargins) {
    Make();
    bar->show();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), bar->Button(kIdNext)->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(bar->Button(kIdNext), &help);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
    ASSERT_NE(tip, nullptr);
    const QRect inner = tip->contentsRect();
    const QMargins m(inner.left(), inner.top(), tip->width() - inner.right() - 1, tip->height() - inner.bottom() - 1);
    EXPECT_EQ(m.left() - m.right(), 3);
    EXPECT_EQ(m.top(), m.bottom());
    EXPECT_EQ(m.left() - m.top(), 7);
    QToolTip::hideText();
}

// The whole strip for March 2005 as the frame shows it at the top of an
// 800-pixel screen; the image is kept for a person to look at.
TEST_F(CalendarBarTest, MarchStripImage) {
    MonthSchedule march;
    DayRecord& d15 = test::AddDay(march, Ymd(2005, 3, 15));
    d15.timeSchedules = {{"09:00", "10:00", "", "", true, 5min}};
    d15.memo = "m";
    test::AddDay(march, Ymd(2005, 3, 10)).memo = "m";
    DayRecord& d22 = test::AddDay(march, Ymd(2005, 3, 22));
    d22.buttonName = "today";
    d22.fontName = "Saturday";
    d22.timeSchedules = {{"09:00", "10:00", "", "", false, 0min}};
    WriteMonth(march, 2005, 3);
    metrics.screenWidth = 800;
    Make(800, 48);
    const QImage image = test::Grab(*bar);
    QDir().mkpath(PEBBLE_ARTEFACTS);
    image.save(QStringLiteral(PEBBLE_ARTEFACTS "/strip_2005_03.png"));

    const auto dayX = [this](int d) { return Day(d)->x(); };
    const int y = Day(15)->y() + 2;                                   // the marks' rows start at the cell's top
    EXPECT_EQ(image.pixelColor(dayX(15) + 5, y), QColor(0, 0, 192));  // schedule mark
    EXPECT_EQ(image.pixelColor(dayX(15) + 2, y), QColor(192, 0, 0));  // memo mark
    EXPECT_EQ(image.pixelColor(dayX(10) + 2, y), QColor(192, 0, 0));
    EXPECT_EQ(image.pixelColor(dayX(10) + 5, y), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(dayX(22) + 8, y + 1), QColor(255, 255, 153));
    EXPECT_EQ(image.pixelColor(dayX(15) + 3, Weekday(15)->y() + 6), QColor(255, 255, 153));  // today's weekday cell
    EXPECT_EQ(image.pixelColor(dayX(14) + 3, Weekday(14)->y() + 6), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(0, 20), QColor(0, 0, 0));  // the strip's border
}

// The strip draws with one face and no fallback: that face must hold every
// character of every caption, label and weekday name, at both weekday sizes.
TEST_F(CalendarBarTest, ChosenFaceHoldsEveryTextOfTheStrip) {
    ASSERT_TRUE(ChosenBarFace().holdsStrip) << ChosenBarFace().family.toStdString();
    Make();
    for (const bool afterMonthChange : {false, true}) {
        if (afterMonthChange) bar->MonthCommand(MonthStep::kNext);
        int texts = 0;
        for (const QLabel* label : bar->findChildren<QLabel*>()) {
            EXPECT_EQ(label->font().styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
            EXPECT_EQ(Missing(label->text(), label->font()), "") << label->text().toStdString();
            ++texts;
        }
        for (const QAbstractButton* cell : bar->findChildren<QAbstractButton*>()) {
            const QRawFont raw = QRawFont::fromFont(cell->font());
            for (const uint c : cell->text().toUcs4())
                EXPECT_TRUE(raw.supportsCharacter(c))
                    << cell->text().toStdString() << " in " << raw.familyName().toStdString();
            EXPECT_EQ(Missing(cell->text(), cell->font()), "") << cell->text().toStdString();
            ++texts;
        }
        EXPECT_EQ(texts, 3 + 68);
    }
}

// A memo's rare kanji are the user's text: its tip still finds them in
// another face when the tip's own face lacks them.
TEST_F(CalendarBarTest, TipWithRareKanjiRendersThroughFallback) {
    const std::string rare = "髙﨑さんと凜の鰯と丼";
    ASSERT_EQ(SjisToUtf8(Utf8ToSjis(rare)), rare);
    MonthSchedule march;
    test::AddDay(march, Ymd(2005, 3, 15)).memo = Utf8ToSjis(rare);
    WriteMonth(march, 2005, 3);
    Make();
    bar->show();
    CColorButton* cell = Day(15);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), cell->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(cell, &help);
    const QLabel* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) tip = qobject_cast<QLabel*>(w);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->text().contains(QString::fromStdString(rare)));
    EXPECT_EQ(Missing(tip->text(), tip->font()), "");
    QToolTip::hideText();
}

// --- keyboard and screen reader ---

class StripKeysTest : public CalendarBarTest {
protected:
    // The strip in a window of its own, with the keyboard.
    void Open(bool horizontal = true) {
        Make();
        if (!horizontal) {
            bar->resize(60, 700);
            bar->LayoutCells(false, Edge::kRight);
        }
        bar->show();
        bar->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
        bar->setFocus();
    }
    int FocusedDay() const {
        for (int d = 1; d <= 31; ++d)
            if (QApplication::focusWidget() == Day(d)) return d;
        return 0;
    }
    void Key(int key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
    }
    static QString Name(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); }
};

TEST_F(StripKeysTest, ArrowsHomeEndAndPagesMoveTheKeyboardsDay) {
    Open();
    EXPECT_EQ(FocusedDay(), 15);  // today
    struct Step {
        int key;
        int day;
        const char* month;
    };
    const Step steps[] = {
        {Qt::Key_Right, 16, "2005/3"}, {Qt::Key_Left, 15, "2005/3"},     {Qt::Key_Up, 15, "2005/3"},
        {Qt::Key_End, 31, "2005/3"},   {Qt::Key_PageDown, 30, "2005/4"}, {Qt::Key_Right, 1, "2005/5"},
        {Qt::Key_Left, 30, "2005/4"},  {Qt::Key_Home, 1, "2005/4"},      {Qt::Key_PageUp, 1, "2005/3"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(FocusedDay(), s.day) << s.key;
        EXPECT_EQ(Labels(), s.month) << s.key;
    }
    // On a column, Up and Down move instead.
    bar->LayoutCells(false, Edge::kLeft);
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedDay(), 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(FocusedDay(), 2);
    Key(Qt::Key_Up);
    EXPECT_EQ(FocusedDay(), 1);
}

TEST_F(StripKeysTest, ReturnAndSpaceOpenTheDayAndPressTheButtons) {
    Open();
    QSignalSpy commands(bar.get(), &CCalendarBar::command);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    Key(Qt::Key_Tab);  // "←"
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    std::vector<int> ids;
    for (const auto& args : commands) ids.push_back(args[0].toInt());
    EXPECT_EQ(ids, (std::vector<int>{kIdFirstDay + 15, kIdFirstDay + 15, kIdFirstDay + 15, kIdPrevious, kIdPrevious}));
}

TEST_F(StripKeysTest, TabGoesRoundTheDayAndEveryButton) {
    Open();
    Key(Qt::Key_Right);
    const std::vector<QWidget*> round{bar->Button(kIdPrevious),
                                      bar->Button(kIdThisMonth),
                                      bar->Button(kIdNext),
                                      bar->Button(kIdSettings),
                                      bar->Button(kIdHide),
                                      bar->Button(kIdExit),
                                      Day(16)};
    for (QWidget* expected : round) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), bar->Button(kIdExit));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), bar->Button(kIdHide));
    // A clicked day becomes the keyboard's day.
    QTest::mouseClick(Day(3), Qt::LeftButton);
    Key(Qt::Key_Right);
    EXPECT_EQ(FocusedDay(), 4);
}

TEST_F(StripKeysTest, MenuKeyAndShiftF10AskWhatTheRightClickAsks) {
    Open();
    QSignalSpy commands(bar.get(), &CCalendarBar::command);
    messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
    Key(Qt::Key_Menu);
    EXPECT_EQ(FocusedDay(), 15);  // still on the bar after No
    Key(Qt::Key_F10, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "終了しますか？");
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), kIdAppExit);
}

// One item per day, in date order after the month label, then the buttons by
// what they do; the weekday cells and the other labels are left out.
TEST_F(StripKeysTest, ScreenReaderReadsTheMonthDaysAndButtons) {
    MonthSchedule march;
    DayRecord& busy = test::AddDay(march, Ymd(2005, 3, 21));
    busy.timeSchedules = {{"10:00", "11:00", "", Utf8ToSjis("定例会議"), false, 0min}};
    busy.memo = Utf8ToSjis("資料\r\n二行目");
    WriteMonth(march, 2005, 3);
    Make();
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(bar.get());
    ASSERT_EQ(strip->childCount(), 1 + 31 + 6);
    QStringList names;
    for (int i = 0; i < strip->childCount(); ++i) {
        names << strip->child(i)->text(QAccessible::Name);
        EXPECT_EQ(strip->indexOfChild(strip->child(i)), i);
        EXPECT_EQ(strip->child(i)->parent(), strip);
    }
    EXPECT_EQ(names[0], "2005年3月");
    EXPECT_EQ(names[1], "3月1日 火曜日");
    EXPECT_EQ(names[15], "3月15日 火曜日 今日");
    EXPECT_EQ(names[21], "3月21日 月曜日 振替休日");
    EXPECT_EQ(names.mid(32), (QStringList{"前の月", "今月", "次の月", "設定", "常に隠す", "終了"}));
    EXPECT_EQ(strip->child(21)->text(QAccessible::Description), "10:00 定例会議、11:00まで\nメモ 資料");
    EXPECT_EQ(strip->child(21)->role(), QAccessible::Button);
    EXPECT_EQ(strip->indexOfChild(QAccessible::queryAccessibleInterface(Weekday(21))), -1);

    bar->MonthCommand(MonthStep::kPrevious);
    EXPECT_EQ(strip->childCount(), 1 + 28 + 6);
    EXPECT_EQ(strip->child(0)->text(QAccessible::Name), "2005年2月");
    EXPECT_EQ(strip->child(11)->text(QAccessible::Name), "2月11日 金曜日 建国記念の日");
}

// A new month changes the name of the day the keyboard is on (the widget
// announces a changed name; the end-to-end test hears it over AT-SPI).
TEST_F(StripKeysTest, NewMonthRenamesTheFocusedDay) {
    Open();
    QAccessible::queryAccessibleInterface(bar.get())->childCount();  // a screen reader walks the strip
    Key(Qt::Key_PageDown);
    EXPECT_EQ(FocusedDay(), 15);
    EXPECT_EQ(Name(Day(15)), "4月15日 金曜日");
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Name(Day(15)), "3月15日 火曜日 今日");
}

// Without assistive technology no day is spoken, which spares a month change
// a quarter of its cost; once a screen reader asks for the strip, the names
// are there and follow the month.
TEST_F(StripKeysTest, DaysAreSpokenOnlyOnceAssistiveTechnologyAsks) {
    Open();
    bar->MonthCommand(MonthStep::kNext);
    bar->MonthCommand(MonthStep::kPrevious);
    EXPECT_EQ(Day(15)->accessibleName(), "");
    EXPECT_EQ(bar->Label(kIdYearLabel)->accessibleName(), "");
    QAccessible::queryAccessibleInterface(bar.get())->childCount();
    EXPECT_EQ(Day(15)->accessibleName(), "3月15日 火曜日 今日");
    bar->MonthCommand(MonthStep::kNext);
    EXPECT_EQ(Day(15)->accessibleName(), "4月15日 金曜日");
    EXPECT_EQ(bar->Label(kIdYearLabel)->accessibleName(), "2005年4月");
}

}  // namespace
}  // namespace pebble
