#include <QAbstractItemView>
#include <QAccessible>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "core/data/month_file.hpp"
#include "core/data/word_list.hpp"
#include "core/dialog_logic/discard_question.hpp"
#include "core/text/encoding.hpp"
#include "support/month_builder.hpp"
#include "widgets/dialogs/editor_fixture.hpp"

namespace pebble::test {
namespace {

using namespace editmemo;
using namespace std::chrono_literals;

QByteArray FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteOneSchedule(const std::string& folder, int year, int month, int day, const char* message) {
    MonthSchedule month_;
    test::AddDay(month_, Ymd(year, month, day)).timeSchedules.push_back({"09:00", "10:00", "", message, false, 0min});
    ASSERT_TRUE(WriteMonthFile(folder, month_, Ym(year, month), HolidayCalendar{}));
}

TEST_F(EditorTest, NavigationButtonsFollowTheMonthRules) {
    struct Case {
        Date open;
        std::vector<int> buttons;
        Date shown;
    };
    const Case cases[] = {
        {Ymd(2005, 1, 31), {kNextMonthButton}, Ymd(2005, 2, 28)},
        {Ymd(2005, 1, 31), {kNextMonthButton, kNextMonthButton}, Ymd(2005, 3, 28)},
        {Ymd(2004, 1, 31), {kNextMonthButton}, Ymd(2004, 2, 29)},
        {Ymd(2004, 12, 28), {kNextWeekButton}, Ymd(2005, 1, 4)},
        {Ymd(2005, 1, 3), {kPrevWeekButton}, Ymd(2004, 12, 27)},
        {Ymd(2005, 3, 31), {kPrevMonthButton}, Ymd(2005, 2, 28)},
        {Ymd(2037, 12, 28), {kNextWeekButton}, Ymd(2037, 12, 28)},
        {Ymd(2037, 12, 5), {kNextMonthButton}, Ymd(2037, 12, 5)},
        {Ymd(2004, 1, 3), {kPrevWeekButton}, Ymd(2004, 1, 3)},
        {Ymd(2004, 1, 3), {kPrevMonthButton}, Ymd(2004, 1, 3)},
        {Ymd(2006, 6, 6), {kTodayButton}, Ymd(2005, 3, 15)},
    };
    for (const Case& c : cases) {
        Edit(Number(c.open.year()), Number(c.open.month()), Number(c.open.day()), [&] {
            for (int id : c.buttons) Click(id);
            const std::string where = DayKey(c.open);
            EXPECT_EQ(DayKey(Shown()), DayKey(c.shown)) << where;
            EXPECT_EQ(Combo(kYear)->currentText().toInt(), Number(c.shown.year())) << where;
            EXPECT_EQ(Combo(kMonth)->currentText().toInt(), Number(c.shown.month())) << where;
            EXPECT_EQ(Combo(kDay)->currentText().toInt(), Number(c.shown.day())) << where;
            EXPECT_EQ(Combo(kDay)->count(), MonthLength(MonthOf(c.shown))) << where;
        });
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditorTest, ShowsTheWeekdayAndTheDayDefaults) {
    Edit(2005, 3, 21, [&] {  // substitute holiday, a Monday
        EXPECT_EQ(Control<QLineEdit>(kWeekdayBox)->text(), QStringLiteral("月"));
        EXPECT_EQ(Combo(kBackColor)->currentText(), QStringLiteral("normal"));
        EXPECT_EQ(Combo(kTextColor)->currentText(), QStringLiteral("holiday"));
        EXPECT_EQ(Swatch()->m_crBack, Rgb(192, 192, 192));
        EXPECT_EQ(Swatch()->m_crText, Rgb(255, 0, 255));
        Choose(Combo(kDay), QStringLiteral("19"));
        EXPECT_EQ(Control<QLineEdit>(kWeekdayBox)->text(), QStringLiteral("土"));
        EXPECT_EQ(Session().TextName(), "Saturday");
        Choose(Combo(kDay), QStringLiteral("20"));  // the equinox on a Sunday stays "Sunday"
        EXPECT_EQ(Control<QLineEdit>(kWeekdayBox)->text(), QStringLiteral("日"));
        EXPECT_EQ(Session().TextName(), "Sunday");
    });
}

// Under the date line: the holiday's name, the old calendar, 六曜 and the term.
TEST_F(EditorTest, TheDateLineShowsTheHolidayAndTheOldCalendar) {
    Edit(2005, 3, 21, [&] {
        EXPECT_EQ(Control<QLabel>(kAlmanacLine)->text(), QStringLiteral("振替休日　旧2月12日　先勝"));
        Choose(Combo(kDay), QStringLiteral("20"));
        EXPECT_EQ(Control<QLabel>(kAlmanacLine)->text(), QStringLiteral("春分の日　旧2月11日　赤口　春分"));
        Click(kNextWeekButton);
        EXPECT_EQ(Control<QLabel>(kAlmanacLine)->text(), QStringLiteral("旧2月18日　先勝"));
    });
}

// Only a change of the day list keeps the unsaved month; every button reloads it.
TEST_F(EditorTest, EveryNavigationButTheDayListReloadsTheMonth) {
    Edit(2005, 3, 16, [&] {
        Inputs("10", "00", "unsaved");
        Click(kAdd);
        ASSERT_EQ(DaySchedules().size(), 1u);
        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("typed"));

        messages.answers = {MessageAnswer::No};  // the memo is asked about and dropped
        Choose(Combo(kDay), QStringLiteral("17"));
        Choose(Combo(kDay), QStringLiteral("16"));
        EXPECT_EQ(List()->topLevelItemCount(), 1);
        EXPECT_TRUE(Control<QPlainTextEdit>(kFreeMemo)->toPlainText().isEmpty());
        EXPECT_EQ(messages.shown.size(), 1u);

        messages.answers = {MessageAnswer::No};  // not saved when asked
        Click(kNextWeekButton);
        Click(kPrevWeekButton);
        EXPECT_EQ(List()->topLevelItemCount(), 0);
        EXPECT_EQ(messages.shown.size(), 2u);

        // At a limit the date stays, but the file is read again.
    });
    Edit(2037, 12, 28, [&] {
        WriteOneSchedule(folder.Path(), 2037, 12, 28, "written meanwhile");
        Click(kNextWeekButton);
        ASSERT_EQ(List()->topLevelItemCount(), 1);
        EXPECT_EQ(List()->topLevelItem(0)->text(5), QStringLiteral("written meanwhile"));
    });
}

TEST_F(EditorTest, AddComposesTimesAndSkipsAnEmptyMemo) {
    Edit(2005, 3, 16, [&] {
        Inputs("09", "30", "");
        Click(kAdd);
        EXPECT_TRUE(DaySchedules().empty());
        EXPECT_EQ(List()->topLevelItemCount(), 0);

        Inputs("09", "5", "five");
        Click(kAdd);
        Inputs("08", "３０", "seventy-five");  // full-width, as an input method types
        Combo(kBefore)->setEditText(QStringLiteral("１５"));
        Control<QCheckBox>(kNotify)->setChecked(true);
        Click(kAdd);

        const auto list = DaySchedules();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].start, "08:30");  // sorted first
        EXPECT_EQ(list[0].before, 15min);
        EXPECT_TRUE(list[0].notify);
        EXPECT_EQ(list[1].start, "09:05");
        EXPECT_EQ(list[1].end, "00:00");
        EXPECT_EQ(List()->topLevelItem(0)->text(2), QStringLiteral("ON"));
        EXPECT_EQ(List()->topLevelItem(1)->text(2), QStringLiteral("OFF"));
        // Adding writes no month file, but both word lists.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));
        EXPECT_EQ(LoadWordList(folder.Path(), WordList::Memos), (std::vector<std::string>{"five", "seventy-five"}));
    });
}

// What is no minute is refused with a word, before anything is stored.
TEST_F(EditorTest, MinutesThatAreNoNumberAreRefused) {
    Edit(2005, 3, 16, [&] {
        const struct {
            const char *startMinute, *endMinute, *before;
        } cases[] = {{"99", "00", "0"}, {"00", "7x", "0"}, {"00", "00", "abc"}, {"", "00", "0"}, {"00", "00", "-5"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.startMinute) + " " + c.endMinute + " " + c.before);
            messages.shown.clear();
            Inputs("13", c.startMinute, "refused");
            Combo(kEndMinute)->setEditText(QString::fromUtf8(c.endMinute));
            Combo(kBefore)->setEditText(QString::fromUtf8(c.before));
            Click(kAdd);
            EXPECT_TRUE(DaySchedules().empty());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
        }
        EXPECT_TRUE(LoadWordList(folder.Path(), WordList::Memos).empty());
    });
}

// Whether an input method composes in a widget, asked as the platform's
// input context asks it.
bool TakesInputMethod(QWidget* widget) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(widget, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// Digits typed through an input method would compose full-width, or vanish
// into a composition no one sees in an open drop-down list; text fields keep it.
TEST_F(EditorTest, NumberFieldsAndTheirListsTakeNoInputMethod) {
    Edit(2005, 3, 16, [&] {
        for (const int id : {kYear, kMonth, kDay, kStartHour, kStartMinute, kEndHour, kEndMinute, kBefore}) {
            EXPECT_FALSE(TakesInputMethod(Combo(id))) << id;
            Combo(id)->showPopup();
            EXPECT_FALSE(TakesInputMethod(Combo(id)->view())) << id;
            Combo(id)->hidePopup();
            if (Combo(id)->lineEdit()) {
                EXPECT_FALSE(TakesInputMethod(Combo(id)->lineEdit())) << id;
            }
        }
        for (const int id : {kMemo, kAttribute}) {
            EXPECT_TRUE(TakesInputMethod(Combo(id)->lineEdit())) << id;
        }
    });
}

TEST_F(EditorTest, EqualStartsSwapThroughTheExchangeSort) {
    Edit(2005, 3, 16, [&] {
        for (const char* memo : {"B1", "B2"}) {
            Inputs("10", "00", memo);
            Click(kAdd);
        }
        Inputs("09", "00", "A");
        Click(kAdd);
        QStringList order;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) order << List()->topLevelItem(i)->text(5);
        EXPECT_EQ(order, (QStringList{"A", "B2", "B1"}));
    });
}

TEST_F(EditorTest, UpdateWritesTheFileBeforeSorting) {
    Edit(2005, 3, 16, [&] {
        Inputs("09", "00", "X");
        Click(kAdd);
        Inputs("10", "00", "Y");
        Click(kAdd);

        Pick(1);
        EXPECT_EQ(Combo(kStartHour)->currentText(), QStringLiteral("10"));
        EXPECT_EQ(Combo(kMemo)->currentText(), QStringLiteral("Y"));
        Choose(Combo(kStartHour), QStringLiteral("08"));
        Click(kUpdate);

        MonthSchedule onDisk;
        ASSERT_TRUE(ReadMonthFile(folder.Path(), "200503", onDisk, HolidayCalendar{}));
        const DayRecord* rec = onDisk.Find("20050316");
        ASSERT_NE(rec, nullptr);
        ASSERT_EQ(rec->timeSchedules.size(), 2u);
        EXPECT_EQ(rec->timeSchedules[0].message, "X");
        EXPECT_EQ(rec->timeSchedules[1].start, "08:00");
        EXPECT_EQ(rec->weekPoint, 3);
        // The new record carries the names the day shows, never empty ones.
        EXPECT_EQ(rec->buttonName, "normal");
        EXPECT_EQ(rec->fontName, "normal");
        EXPECT_EQ(List()->topLevelItem(0)->text(5), QStringLiteral("Y"));  // sorted afterwards
        EXPECT_EQ(Session().Picked(), -1);
    });
}

TEST_F(EditorTest, UpdateAndDeleteNeedAPickedRow) {
    Edit(2005, 3, 16, [&] {
        Inputs("09", "00", "X");
        Click(kAdd);
        Click(kUpdate);
        Pick(0);
        Click(kDelete);
        EXPECT_TRUE(DaySchedules().empty());
        Click(kDelete);
        ASSERT_EQ(messages.shown.size(), 2u);
        for (const auto& m : messages.shown) {
            EXPECT_EQ(m.text, "リストから選択してください");
            EXPECT_EQ(m.icon, MessageIcon::Warning);
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));
    });
}

// A click below the rows takes the pick away: nothing is deleted or
// overwritten that no longer looks picked.
TEST_F(EditorTest, AClickBelowTheRowsLeavesNothingPicked) {
    Edit(2005, 3, 16, [&] {
        editor->show();
        Inputs("09", "00", "X");
        Click(kAdd);
        Pick(0);
        QWidget* viewport = List()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 3));
        EXPECT_TRUE(List()->selectedItems().isEmpty());
        Click(kDelete);
        Inputs("10", "00", "Y");
        Click(kUpdate);
        ASSERT_EQ(DaySchedules().size(), 1u);
        EXPECT_EQ(DaySchedules()[0].message, "X");
        ASSERT_EQ(messages.shown.size(), 2u);
        for (const auto& m : messages.shown) EXPECT_EQ(m.text, "リストから選択してください");
    });
}

// A day first given a schedule after a pick in the day list is stored
// under its own day, with its weekday.
TEST_F(EditorTest, ADayMadeFromTheDayListCarriesItsDay) {
    Edit(2005, 3, 21, [&] {
        Choose(Combo(kDay), QStringLiteral("22"));
        Inputs("10", "00", "meeting");
        Click(kAdd);
        Choose(Combo(kDay), QStringLiteral("23"));
        Click(kSave);
        const QByteArray bytes = FileBytes(MonthFilePath(folder.Path(), "200503"));
        EXPECT_TRUE(bytes.contains("<date value=\"22\" weekPoint=\"02\"")) << bytes.toStdString();
        const std::optional<DayRecord> day22 = Stored("20050322");
        ASSERT_TRUE(day22);
        ASSERT_EQ(day22->timeSchedules.size(), 1u);
        EXPECT_EQ(day22->timeSchedules[0].message, "meeting");
    });
}

// Characters Shift_JIS cannot hold are named before anything is stored;
// "No" goes back to the text, "Yes" stores them as "?".
TEST_F(EditorTest, CharactersThatCannotBeKeptAreNamedFirst) {
    Edit(2005, 3, 16, [&] {
        Inputs("09", "00", "😀誕生日♡〜");
        messages.answers = {MessageAnswer::No};
        Click(kAdd);
        EXPECT_TRUE(DaySchedules().empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("保存できない文字があります：😀 ♡"), std::string::npos)
            << messages.shown[0].text;
        EXPECT_TRUE(LoadWordList(folder.Path(), WordList::Memos).empty());

        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("♥"));
        messages.answers = {MessageAnswer::No};
        Click(kSave);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));
        messages.answers = {MessageAnswer::Yes};
        Click(kSave);
        const std::optional<DayRecord> day = Stored("20050316");
        ASSERT_TRUE(day);
        EXPECT_EQ(day->memo, "?");
    });
}

// Nothing typed or added is thrown away without a question: a move to
// another day offers the typed schedule, Escape offers to save what was
// added.
TEST_F(EditorTest, MovingOnOrEscapingAsksBeforeDiscarding) {
    Edit(2005, 3, 16, [&] {
        Inputs("09", "00", "typed");
        Combo(kMemo)->lineEdit()->setText(QStringLiteral("typed"));
        emit Combo(kMemo)->lineEdit()->textEdited(QStringLiteral("typed"));
        Click(kNextWeekButton);  // the month is read again: added, then saved
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(messages.shown[1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(Shown(), Ymd(2005, 3, 23));
        const DayRecord* added = Session().Month().Find("20050316");
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(added->timeSchedules.size(), 1u);
        EXPECT_EQ(added->timeSchedules[0].message, "typed");

        messages.shown.clear();
        Inputs("10", "00", "second");
        Click(kAdd);
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_EQ(messages.shown.size(), 1u);  // saved on "Yes", as OK saves
        for (const char* key : {"20050316", "20050323"}) {
            const std::optional<DayRecord> day = Stored(key);
            ASSERT_TRUE(day) << key;
            EXPECT_EQ(day->timeSchedules.size(), 1u) << key;
        }
    });
}

// A free memo typed but not saved is asked about at every move to another
// day, the day list's included: "Yes" saves it as "更新" does, "No" drops it.
TEST_F(EditorTest, MovingOnAsksBeforeDroppingATypedMemo) {
    Edit(2005, 3, 16, [&] {
        const MessageRequest question{DiscardQuestion(Unadded::kMemo), MessageIcon::Question, MessageButtons::YesNo};
        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("歯医者"));
        Choose(Combo(kDay), QStringLiteral("17"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], question);
        std::optional<DayRecord> saved = Stored("20050316");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->memo, Utf8ToSjis("歯医者"));
        EXPECT_EQ(Control<QPlainTextEdit>(kFreeMemo)->toPlainText(), "");

        Click(kNextWeekButton);  // nothing typed: no question
        EXPECT_EQ(messages.shown.size(), 1u);
        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("typed"));
        messages.answers = {MessageAnswer::No};
        Click(kPrevWeekButton);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1], question);
        EXPECT_EQ(Shown(), Ymd(2005, 3, 17));
        EXPECT_EQ(Stored("20050324").value_or(DayRecord{}).memo, "");
        Choose(Combo(kDay), QStringLiteral("24"));  // dropped: not brought back
        EXPECT_EQ(Control<QPlainTextEdit>(kFreeMemo)->toPlainText(), "");
        EXPECT_EQ(messages.shown.size(), 2u);
    });
}

// Escape or "キャンセル" with the day's memo or colours changed but not
// saved asks first: "No" closes, "Yes" saves as OK does and closes.
TEST_F(EditorTest, ClosingAsksBeforeDroppingTheDaysMemoOrColours) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        for (const bool memo : {true, false}) {
            SCOPED_TRACE(std::string(memo ? "memo" : "colours") + (answer == MessageAnswer::Yes ? " yes" : " no"));
            QFile::remove(QString::fromStdString(MonthFilePath(folder.Path(), "200503")));
            messages.shown.clear();
            const EditorResult result = Edit(2005, 3, 16, [&] {
                if (memo) {
                    Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("歯医者"));
                } else {
                    Choose(Combo(kBackColor), QStringLiteral("today"));
                }
                messages.answers = {answer};
                QSignalSpy closed(editor, &QDialog::finished);
                if (memo) {
                    QTest::keyClick(editor, Qt::Key_Escape);
                } else {
                    Click(kCancel);
                }
                EXPECT_EQ(closed.count(), 1);
            });
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
            EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(messages.shown[0].text, DiscardQuestion(memo ? Unadded::kMemo : Unadded::kColors));
            const std::optional<DayRecord> stored = Stored("20050316");
            EXPECT_EQ(stored.has_value(), answer == MessageAnswer::Yes);
            EXPECT_EQ(result.accepted, answer == MessageAnswer::Yes);
            if (stored) {
                EXPECT_EQ(memo ? stored->memo : stored->buttonName, memo ? Utf8ToSjis("歯医者") : "today");
            }
        }
    }
}

// "Yes, save it" before a move to another day, and the save is then refused
// (characters Shift_JIS lacks kept back, or the file not written): the
// dialog stays on the day with the text as typed.
TEST_F(EditorTest, AMoveWaitsForASaveThatWasRefused) {
    Edit(2005, 3, 16, [&] {
        const QString typed = QStringLiteral("😀 歯医者");
        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(typed);
        messages.answers = {MessageAnswer::Yes, MessageAnswer::No};  // save; but not with "?"
        Click(kNextWeekButton);
        EXPECT_EQ(Shown(), Ymd(2005, 3, 16));
        EXPECT_EQ(Control<QPlainTextEdit>(kFreeMemo)->toPlainText(), typed);
        messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
        Choose(Combo(kDay), QStringLiteral("17"));
        EXPECT_EQ(Shown(), Ymd(2005, 3, 16));
        EXPECT_EQ(Combo(kDay)->currentText(), QStringLiteral("16"));
        EXPECT_EQ(Control<QPlainTextEdit>(kFreeMemo)->toPlainText(), typed);

        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("歯医者"));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));
        messages.shown.clear();
        messages.answers = {MessageAnswer::Yes};
        Click(kPrevMonthButton);
        ASSERT_EQ(messages.shown.size(), 2u);  // the question, then the failed write
        EXPECT_EQ(messages.shown[1].icon, MessageIcon::Warning);
        EXPECT_EQ(Shown(), Ymd(2005, 3, 16));
        EXPECT_EQ(Control<QPlainTextEdit>(kFreeMemo)->toPlainText(), QStringLiteral("歯医者"));
    });
}

// A stored hour the hour list lacks leaves it without a selection; the
// dialog asks for an hour instead of storing a guessed one.
TEST_F(EditorTest, PickedHourOutsideTheListIsNotGuessed) {
    MonthSchedule month;
    DayRecord& rec = month.GetOrCreate("20050316");
    rec.value = 16;
    rec.timeSchedules.push_back({"7:30", "08:00", "", "early", false, 0min});
    ASSERT_TRUE(WriteMonthFile(folder.Path(), month, Ym(2005, 3), HolidayCalendar{}));
    Edit(2005, 3, 16, [&] {
        Pick(0);
        EXPECT_EQ(Combo(kStartHour)->currentIndex(), -1);
        Click(kUpdate);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(DaySchedules()[0].start, "7:30");
    });
}

// The list search never changes a field to a longer word: an exact entry
// wins, and an empty text selects nothing.
TEST_F(EditorTest, ListSearchPrefersAnExactEntryAndLeavesEmptyTextEmpty) {
    colors.buttonColors["normal2"] = Rgb(1, 2, 3);
    ASSERT_TRUE(SaveWordList(folder.Path(), WordList::Attributes, {Utf8ToSjis("会議"), Utf8ToSjis("会議室")}));
    ASSERT_TRUE(SaveWordList(folder.Path(), WordList::Memos, {Utf8ToSjis("朝"), Utf8ToSjis("朝会")}));
    Edit(2005, 3, 16, [&] {
        EXPECT_EQ(Combo(kBackColor)->currentText(), QStringLiteral("normal"));

        Inputs("09", "00", "朝", "会議");
        Click(kAdd);
        EXPECT_EQ(DaySchedules()[0].attribute, Utf8ToSjis("会議"));
        EXPECT_EQ(Combo(kAttribute)->currentText(), QStringLiteral("会議"));
        EXPECT_TRUE(Combo(kMemo)->currentText().isEmpty());

        Inputs("10", "00", "m", "");
        Click(kAdd);
        EXPECT_TRUE(Combo(kAttribute)->currentText().isEmpty());

        Pick(0);
        EXPECT_EQ(Combo(kMemo)->currentText(), QStringLiteral("朝"));
        Pick(1);
        EXPECT_TRUE(Combo(kAttribute)->currentText().isEmpty());
    });
}

// Enter in a schedule field adds the schedule; OK or closing with one typed
// but not added asks first.
TEST_F(EditorTest, EnterAddsTheScheduleAndNothingTypedIsDroppedSilently) {
    Edit(2005, 3, 16, [&] {
        QLineEdit* memo = Combo(kMemo)->lineEdit();
        QTest::keyClicks(memo, QStringLiteral("lunch"));
        QTest::keyClick(memo, Qt::Key_Return);
        ASSERT_EQ(DaySchedules().size(), 1u);
        EXPECT_EQ(DaySchedules()[0].message, "lunch");
        EXPECT_FALSE(
            QFile::exists(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));  // "更新" was not pressed

        QTest::keyClicks(memo, QStringLiteral("tea"));
        messages.answers = {MessageAnswer::No, MessageAnswer::No};  // neither added nor saved
        QSignalSpy closed(editor, &QDialog::rejected);
        editor->reject();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(messages.shown[1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(closed.count(), 1);
    });
    Edit(2005, 3, 16, [&] {
        QSignalSpy stays(editor, &QDialog::rejected);
        QTest::keyClicks(Combo(kMemo)->lineEdit(), QStringLiteral("tea"));
        editor->reject();  // answered yes: added, the dialog stays open
        EXPECT_EQ(DaySchedules().size(), 1u);
        EXPECT_EQ(stays.count(), 0);
        QTest::keyClicks(Combo(kMemo)->lineEdit(), QStringLiteral("cake"));
        Click(kOk);
        EXPECT_EQ(editor->result(), QDialog::Accepted);
        MonthSchedule onDisk;
        ASSERT_TRUE(ReadMonthFile(folder.Path(), "200503", onDisk, HolidayCalendar{}));
        EXPECT_EQ(onDisk.Find("20050316")->timeSchedules.size(), 2u);
        EXPECT_EQ(messages.shown.size(), 4u);
    });
}

TEST_F(EditorTest, SaveKeepsLfAndOkCrLfInTheRecord) {
    const auto MemoOf = [this](const std::string& key) {
        const DayRecord* rec = Session().Month().Find(key);
        return rec ? rec->memo : std::string("<no record>");
    };
    Edit(2005, 3, 16, [&] {
        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("one\ntwo"));
        Click(kSave);
        EXPECT_EQ(MemoOf("20050316"), "one\ntwo");
        const QByteArray saved = FileBytes(MonthFilePath(folder.Path(), "200503"));
        EXPECT_TRUE(saved.contains("<Message>one\ntwo</Message>"));
        EXPECT_EQ(editor->result(), 0);  // still open

        Click(kOk);
        EXPECT_EQ(MemoOf("20050316"), "one\r\ntwo");
        EXPECT_EQ(FileBytes(MonthFilePath(folder.Path(), "200503")), saved);
        EXPECT_EQ(editor->result(), QDialog::Accepted);
    });
    Edit(2005, 3, 16,
         [&] { EXPECT_EQ(Control<QPlainTextEdit>(kFreeMemo)->toPlainText(), QStringLiteral("one\ntwo")); });
}

// OK on the day of the month file's worked example writes that file exactly.
TEST_F(EditorTest, OkWritesTheMonthFileByteForByte) {
    colors.buttonColors["pink"] = Rgb(255, 192, 203);
    Edit(2005, 3, 21, [&] {
        Choose(Combo(kBackColor), QStringLiteral("pink"));
        Inputs("10", "00", "room 3", "meeting");
        Choose(Combo(kEndHour), QStringLiteral("11"));
        Combo(kEndMinute)->setEditText(QStringLiteral("30"));
        Control<QCheckBox>(kNotify)->setChecked(true);
        Choose(Combo(kBefore), QStringLiteral("15"));
        Click(kAdd);
        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("bring the papers"));
        Click(kOk);
        ASSERT_EQ(editor->result(), QDialog::Accepted);
        EXPECT_EQ(FileBytes(MonthFilePath(folder.Path(), "200503")), FileBytes(PEBBLE_FIXTURES "/data/200503.xml"));
    });
}

// "e" shows the month as last written, as a page in the private cache
// folder (an empty month without a file); each failure names what failed.
TEST_F(EditorTest, BrowserViewOpensThePageOfTheWrittenMonth) {
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(folder.File("cache")));
    Edit(2005, 3, 16, [&] {
        Click(kBrowser);
        const std::string monthPath = MonthFilePath(folder.Path(), "200503");
        const std::string page = folder.File("cache/pebblecal/200503.html");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(opener.files, std::vector<std::string>{page});
        EXPECT_TRUE(FileBytes(page).contains("2005"));
        opener.files.clear();

        Control<QPlainTextEdit>(kFreeMemo)->setPlainText(QStringLiteral("<i>memo</i>"));
        Click(kSave);
        const QByteArray monthFile = FileBytes(monthPath);
        Click(kBrowser);
        EXPECT_EQ(opener.files, std::vector<std::string>{page});
        EXPECT_TRUE(FileBytes(page).contains("&lt;i&gt;memo&lt;/i&gt;"));
        EXPECT_EQ(FileBytes(monthPath), monthFile);

        opener.succeed = false;
        Click(kBrowser);
        EXPECT_EQ(messages.shown.back().text, "ブラウザが起動できません\n" + page);
        qunsetenv("XDG_CACHE_HOME");
    });
}

// A month file that does not parse is told at once and shown as not read;
// it is replaced only once the user chose to start afresh, knowing where
// the old file is kept.
TEST_F(EditorTest, AMonthThatDoesNotParseIsStartedAfreshOnlyWhenTheUserSays) {
    const std::string path = MonthFilePath(folder.Path(), "200503");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version='1.0'?><root yyyymm='200503'><date value='01'>");
    file.close();
    const QByteArray old = FileBytes(path);
    Edit(2005, 3, 16, [&] {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(path), std::string::npos) << messages.shown[0].text;
        EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("読めません")));

        for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
            messages.shown.clear();
            messages.answers = {answer};
            Click(kOk);
            ASSERT_FALSE(messages.shown.empty());
            const std::string& question = messages.shown[0].text;
            EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
            const std::size_t at = question.find(path + ".unreadable-");
            ASSERT_NE(at, std::string::npos) << question;
            if (answer == MessageAnswer::No) {
                EXPECT_EQ(FileBytes(path), old);
                EXPECT_NE(editor->result(), QDialog::Accepted);
            } else {
                EXPECT_EQ(FileBytes(QString::fromStdString(question.substr(at)).toStdString()), old);
                EXPECT_EQ(editor->result(), QDialog::Accepted);
                EXPECT_TRUE(Stored("20050316"));
            }
        }
    });
}

TEST_F(EditorTest, FailedWritesReachTheUser) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(WordListPath(folder.Path(), WordList::Attributes))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));
    Edit(2005, 3, 16, [&] {
        ASSERT_EQ(messages.shown.size(), 1u);  // the month is not read: told at once
        EXPECT_EQ(messages.shown[0].text.rfind("予定ファイルを読めません", 0), 0u) << messages.shown[0].text;
        messages.shown.clear();
        Inputs("09", "00", "X");
        Click(kAdd);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, WordListSaveFailureMessage(WordList::Attributes));

        Click(kOk);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_NE(messages.shown[1].text.find(MonthFilePath(folder.Path(), "200503")), std::string::npos);
        EXPECT_NE(editor->result(), QDialog::Accepted);  // the dialog stays open
    });
}

// Every field has a name, and a field with a caption beside it is labelled by
// that caption; the symbol buttons are named for what they do.
TEST_F(EditorTest, FieldsAreNamedAndLabelledByTheirCaptions) {
    Edit(2005, 3, 16, [&] {
        using namespace editmemo;
        const std::pair<int, const char*> named[] = {
            {kStartHour, "開始 時"},
            {kStartMinute, "開始 分"},
            {kEndHour, "終了 時"},
            {kEndMinute, "終了 分"},
            {kBackColor, "背景色"},
            {kTextColor, "文字色"},
            {kFreeMemo, "フリーメモ"},
            {kAttribute, "属性"},
            {kMemo, "メモ"},
            {kBefore, "分前に通知"},
            {kPrevMonthButton, "前月へ移動"},
            {kBrowser, "月間予定をブラウザで開く"},
            {kTimeList, "タイムスケジュールリスト"},
        };
        for (const auto& [id, name] : named) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Control<QWidget>(id));
            EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(name));
        }
        // A list keeps its entry as its value.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Combo(kBackColor))->text(QAccessible::Value), "normal");
        for (const int id : {kBackColor, kTextColor, kAttribute, kMemo, kBefore, kYear}) {
            const auto labels =
                QAccessible::queryAccessibleInterface(Control<QWidget>(id))->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1) << id;
            EXPECT_EQ(labels[0].first->text(QAccessible::Name), Control<QWidget>(id)->accessibleName()) << id;
        }
    });
}

// The default look goes to the button Return presses: "リストに追加" in a
// schedule field, none in the free memo, "更新" elsewhere.
TEST_F(EditorTest, DefaultButtonIsTheOneReturnPresses) {
    Edit(2005, 3, 16, [&] {
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        auto* add = Control<QPushButton>(editmemo::kAdd);
        auto* save = Control<QPushButton>(editmemo::kSave);
        Combo(editmemo::kMemo)->setFocus();
        EXPECT_TRUE(add->isDefault());
        EXPECT_FALSE(save->isDefault());
        Control<QPlainTextEdit>(editmemo::kFreeMemo)->setFocus();
        EXPECT_FALSE(add->isDefault() || save->isDefault());
        QTest::keyClick(Control<QPlainTextEdit>(editmemo::kFreeMemo), Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible());
        Combo(editmemo::kYear)->setFocus();
        EXPECT_TRUE(save->isDefault());
        EXPECT_FALSE(add->isDefault());
    });
}

}  // namespace
}  // namespace pebble::test
