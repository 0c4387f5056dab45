/*
 * Builds the schedule editor from its template, connects each button, list and field to an
 * EditorSession, and mirrors the session's state back into the controls. Each user action takes
 * one path: Fields() reads the current inputs, a session call returns an EditorStep, and Apply()
 * redraws only what that step marks as changed, then shows its warnings. The constructor relies on
 * its order: the controls exist once the member initialiser has run ApplyTemplate, the ids are
 * then looked up, OnInitDialog fills the fixed lists, and only after that does the session open on
 * the start date. Return in the schedule fields and the default-button highlight are handled
 * through an event filter and a focus watch, and the destructor removes the focus watch.
 */
#include "ui/dialogs/edit_memo.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>

#include "core/calendar/lunisolar.hpp"
#include "core/data/color_use.hpp"
#include "core/data/month_file.hpp"
#include "core/dialog_logic/time_schedule_list.hpp"
#include "core/month_page/month_page.hpp"
#include "core/text/number.hpp"
#include "platform/message_box.hpp"
#include "platform/shell_open.hpp"
#include "ui/dialogs/color_config_dlg.hpp"
#include "ui/dialogs/color_sample.hpp"
#include "ui/dialogs/combo_text.hpp"
#include "ui/dialogs/edit_memo_template.hpp"
#include "ui/dialogs/input_method_off.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

using namespace editmemo;

namespace {

constexpr const char* kBrowserFailure = "ブラウザが起動できません\n";

// "first" to "last" in decimal, two digits wide when `twoDigits`.
std::vector<std::string> Numbered(int first, int last, bool twoDigits = false) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        std::string n = std::to_string(i);
        // Only one-digit numbers are padded, so Numbered(8, 10, true) gives "08", "09", "10". A
        // first greater than last gives an empty list.
        if (twoDigits && n.size() < 2) n.insert(n.begin(), '0');
        out.push_back(std::move(n));
    }
    return out;
}

// These are the choices in both minute lists, which are editable, so other minutes can still be
// typed. The notify-before list takes these values plus "60".
const std::vector<std::string> kMinutes{"00", "10", "15", "20", "30", "40", "45", "50"};

// The year, month and day lists hold plain numbers, so the selected entry is read back as the
// leading integer of its text.
int SelectedNumber(const QComboBox& combo) { return LeadingInt(SelectedText(combo)); }

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CEditMemo::CEditMemo(const Services& services, const HolidayCalendar& holidays, const EditorStart& start,
                     QWidget* parent)
    : QDialog(parent),
      services_(services),
      controls_(ApplyTemplate(*this, kTemplate)),
      session_(
          services.dataFolder, holidays,
          [this](const std::string& question, Tone tone) {
              // The session asks its yes/no questions through this. A warning tone gets the
              // warning icon and any other tone the question icon, and only Yes counts as
              // agreement.
              return services_.messages.Show(question,
                                             tone == Tone::kWarning ? MessageIcon::Warning : MessageIcon::Question,
                                             MessageButtons::YesNo) == MessageAnswer::Yes;
          },
          services.lastSave) {
    SetDialogFrame(*this);
    // The template caption is kept so that ShowDate can add the not-read mark to it and remove it
    // again without the marks piling up.
    title_ = windowTitle();
    // By default the colour configuration runs modally; a test can replace this before OnAddColor
    // calls it.
    runColorConfig = [](CColorConfigDlg& dialog) { return dialog.DoModal(); };
    year_ = controls_.Get<QComboBox>(kYear);
    month_ = controls_.Get<QComboBox>(kMonth);
    day_ = controls_.Get<QComboBox>(kDay);
    weekday_ = controls_.Get<QLineEdit>(kWeekdayBox);
    almanacLine_ = controls_.Get<QLabel>(kAlmanacLine);
    backColor_ = controls_.Get<QComboBox>(kBackColor);
    textColor_ = controls_.Get<QComboBox>(kTextColor);
    freeMemo_ = controls_.Get<QPlainTextEdit>(kFreeMemo);
    startHour_ = controls_.Get<QComboBox>(kStartHour);
    startMinute_ = controls_.Get<QComboBox>(kStartMinute);
    endHour_ = controls_.Get<QComboBox>(kEndHour);
    endMinute_ = controls_.Get<QComboBox>(kEndMinute);
    attribute_ = controls_.Get<QComboBox>(kAttribute);
    memo_ = controls_.Get<QComboBox>(kMemo);
    notify_ = controls_.Get<QCheckBox>(kNotify);
    before_ = controls_.Get<QComboBox>(kBefore);
    timeList_ = controls_.Get<QTreeWidget>(kTimeList);

    // Connects a template push button's clicked signal with this dialog as context, so the
    // connection ends when the dialog is destroyed.
    const auto onClick = [this](int id, auto handler) {
        connect(controls_.Get<QPushButton>(id), &QPushButton::clicked, this, handler);
    };
    onClick(kOk, [this] {
        // The session decides whether OK ends the editor. The dialog closes only when
        // step.accepted is set; otherwise it stays open and shows the step's warnings.
        const EditorStep step = session_.Ok(Fields());
        Apply(step);
        if (step.accepted) accept();
    });
    // Cancel goes through the overridden reject(), so it is handled the same way as Escape and the
    // close box.
    onClick(kCancel, [this] { reject(); });
    // Every move to another day first offers what was typed but not added
    // or saved; a move whose save was refused does not happen.
    onClick(kPrevMonthButton, [this] { Apply(session_.Navigate(EditorMove::PreviousMonth, Fields())); });
    onClick(kPrevWeekButton, [this] { Apply(session_.Navigate(EditorMove::PreviousWeek, Fields())); });
    onClick(kTodayButton, [this] { Apply(session_.GoToday(Fields())); });
    onClick(kNextWeekButton, [this] { Apply(session_.Navigate(EditorMove::NextWeek, Fields())); });
    onClick(kNextMonthButton, [this] { Apply(session_.Navigate(EditorMove::NextMonth, Fields())); });
    onClick(kAddColor, [this] { OnAddColor(); });
    onClick(kSave, [this] { Apply(session_.Save(Fields())); });
    onClick(kBrowser, [this] { OnBrowser(); });
    onClick(kAdd, [this] { Apply(session_.Add(Fields())); });
    onClick(kUpdate, [this] { Apply(session_.Update(Fields())); });
    // Unlike the other buttons, Delete passes no fields to the session.
    onClick(kDelete, [this] { Apply(session_.Delete()); });
    // activated: only the user's choice, never a selection made by the code.
    connect(year_, &QComboBox::activated, this,
            [this] { Apply(session_.ChooseYear(SelectedNumber(*year_), Fields())); });
    connect(month_, &QComboBox::activated, this,
            [this] { Apply(session_.ChooseMonth(SelectedNumber(*month_), Fields())); });
    connect(day_, &QComboBox::activated, this, [this] { Apply(session_.ChooseDay(SelectedNumber(*day_), Fields())); });
    // Colour choices bypass Apply: the session records the chosen index, and only the swatch is
    // redrawn.
    connect(backColor_, &QComboBox::activated, this, [this](int index) {
        session_.ChooseColor(ColorGroup::Button, index);
        swatch_->Show({.back = session_.BackColor(), .text = session_.TextColor()});
    });
    connect(textColor_, &QComboBox::activated, this, [this](int index) {
        session_.ChooseColor(ColorGroup::Font, index);
        swatch_->Show({.back = session_.BackColor(), .text = session_.TextColor()});
    });
    // The row's position is passed as the session's index. This holds because ShowList adds rows
    // in the same order as DaySchedules.
    connect(timeList_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Apply(session_.Pick(timeList_->indexOfTopLevelItem(item))); });
    // A click beside the rows takes the highlight away, and the pick with it.
    connect(timeList_, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Only an empty selection unpicks; a click on another row is handled by itemClicked above.
        if (timeList_->selectedItems().isEmpty()) session_.Unpick();
    });

    for (QComboBox* number : {year_, month_, day_, startHour_, startMinute_, endHour_, endMinute_, before_}) {
        // Applied to the fields that take only numbers.
        KeepInputMethodOff(*number);
    }

    // Enter in a field of the schedule adds it instead of pressing "更新".
    scheduleFields_ = {startHour_, startMinute_, endHour_, endMinute_, attribute_, memo_, notify_, before_};
    for (QWidget* field : scheduleFields_) {
        field->installEventFilter(this);
        // Keys in an editable combo box go to its line edit, so the filter is installed there as
        // well. Drop-down lists have no line edit and get the filter only on the combo box itself.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
        }
    }
    for (QComboBox* typed : {memo_, attribute_}) {
        // Typing in, or choosing from, the memo and attribute fields tells the session a schedule
        // has been typed. That typed input is what a later move offers to keep.
        connect(typed->lineEdit(), &QLineEdit::textEdited, this, [this] { session_.TypedSchedule(); });
        connect(typed, &QComboBox::activated, this, [this] { session_.TypedSchedule(); });
    }
    // The connection is kept so the destructor can cut it before the child controls are deleted.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowDefaultFor(now); });
    // The lists must be filled before the first Apply selects entries in them, and the session
    // opens only after that.
    OnInitDialog();
    Apply(session_.Open(start));
}

// Deleting the controls moves the focus; by then there is no default to show.
CEditMemo::~CEditMemo() { disconnect(focusWatch_); }

// The button that looks default is the one Return presses: "リストに追加" in
// a field of the schedule, none in the free memo (a new line), else "更新".
// A focused push button shows itself as default, as Return presses it.
void CEditMemo::ShowDefaultFor(const QWidget* focus) {
    // Ignores a null focus, focus in another window, and push buttons, which already show
    // themselves as default when focused.
    if (focus == nullptr || focus->window() != this || qobject_cast<const QPushButton*>(focus) != nullptr) return;
    const auto within = [focus](const QWidget* field) { return field == focus || field->isAncestorOf(focus); };
    // isAncestorOf also covers a combo box's inner line edit. For example, focus in the memo
    // field's line edit makes "リストに追加" the default and clears "更新".
    const bool scheduleField = std::any_of(std::begin(scheduleFields_), std::end(scheduleFields_), within);
    controls_.Get<QPushButton>(kAdd)->setDefault(scheduleField);
    // Focus in the free memo leaves neither button as default. Any other field here, such as the
    // year list, makes "更新" the default.
    controls_.Get<QPushButton>(kSave)->setDefault(!scheduleField && !within(freeMemo_));
}

bool CEditMemo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter is installed only on the schedule fields. Consuming the key keeps the
        // dialog's default button from firing as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Apply(session_.Add(Fields()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The fixed lists, tips and columns.
void CEditMemo::OnInitDialog() {
    const std::pair<int, const char*> tips[] = {
        {kPrevMonthButton, "前月へ移動"},
        {kPrevWeekButton, "前週へ移動"},
        {kTodayButton, "今日へ移動"},
        {kNextWeekButton, "翌週へ移動"},
        {kNextMonthButton, "翌月へ移動"},
        {kBrowser, "月間予定をブラウザで開く"},
        {kSave, "現在の入力値を保存します．日付遷移前に押してください"},
    };
    for (const auto& [id, tip] : tips) {
        controls_.Get<QWidget>(id)->setToolTip(QString::fromUtf8(tip));
        // The symbols ("<<", "e") are named for what they do; "更新" keeps its caption.
        if (id != kSave) controls_.Get<QWidget>(id)->setAccessibleName(QString::fromUtf8(tip));
    }

    // Starting widths in pixels. The memo column is wider because it holds free text.
    const std::pair<const char*, int> columns[] = {{"開始", 40},     {"終了", 40}, {"通知", 40},
                                                   {"通知時間", 40}, {"属性", 40}, {"メモ", 100}};
    QStringList headers;
    for (const auto& column : columns) headers << QString::fromUtf8(column.first);
    timeList_->setHeaderLabels(headers);
    // A column is at least as wide as its caption.
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
        timeList_->setColumnWidth(i, std::max(columns[i].second, timeList_->header()->sectionSizeHint(i)));
    }

    for (QComboBox* minutes : {startMinute_, endMinute_}) {
        FillCombo(*minutes, kMinutes);
        // The minute, hour and notify-before lists start on their first entry, "00".
        minutes->setCurrentIndex(0);
    }
    // kMinutes plus "60" gives nine choices.
    std::vector<std::string> before = kMinutes;
    before.push_back("60");
    FillCombo(*before_, before);
    before_->setCurrentIndex(0);
    for (QComboBox* hours : {startHour_, endHour_}) {
        FillCombo(*hours, Numbered(0, 23, true));
        hours->setCurrentIndex(0);
    }

    // ShowDate selects a year by its offset from kFirstEditorYear, so this list must start exactly
    // at that year.
    FillCombo(*year_, Numbered(Number(kFirstEditorYear), Number(kLastEditorYear)));
    // The month list is left unfilled until here. The day list is not filled here at all; ShowDate
    // fills it to the shown month's length.
    FillCombo(*month_, Numbered(1, 12));
    // Beside the text colour list.
    swatch_ = new ColorSample(*this, "205", {114, 70, 60, 14});
}

EditorResult CEditMemo::Result() const {
    // accepted comes from the dialog's own result; EditSchedule replaces it with the code the run
    // returned.
    return {result() == Accepted, session_.WroteMonth(), session_.ConfiguredColors(),
            session_.Colors(),    session_.ShownDay(),   session_.Month()};
}

EditorFields CEditMemo::Fields() const {
    const auto hour = [](const QComboBox& list) -> std::optional<std::string> {
        // No selection (index -1, which Apply sets when a picked hour is not in the list) yields
        // nullopt, which is kept apart from an empty entry.
        if (list.currentIndex() < 0) return std::nullopt;
        return SelectedEntry(list).value_or(std::string());
    };
    return {freeMemo_->toPlainText().toStdString(),
            hour(*startHour_),
            hour(*endHour_),
            startMinute_->currentText().toStdString(),
            endMinute_->currentText().toStdString(),
            attribute_->currentText().toStdString(),
            memo_->currentText().toStdString(),
            notify_->isChecked(),
            before_->currentText().toStdString()};
}

// Shows what the step changed; the date lists always show the session's
// date, also after a move that did not happen.
void CEditMemo::Apply(const EditorStep& step) {
    // Runs for every step, so a refused move still puts the date lists back on the session's date.
    ShowDate();
    if (step.colorsShown) ShowColors();
    if (step.dayShown) freeMemo_->setPlainText(Utf8(session_.FreeMemoShown()));
    if (step.wordsShown) {
        // The attribute list is refilled and then reselected on the step's word. The memo list is
        // refilled with no selection made.
        FillCombo(*attribute_, session_.AttributeWords());
        SelectByListSearch(*attribute_, *step.wordsShown);
        FillCombo(*memo_, session_.MemoWords());
    }
    if (step.dayShown || step.listShown) ShowList();
    if (step.inputsCleared) {
        // Clears only the memo text and the notify tick. The times, attribute and notify-before
        // value stay as they were.
        memo_->setEditText(QString());
        notify_->setChecked(false);
    }
    if (const auto& s = step.picked) {
        // A picked hour missing from the list leaves no selection, so Fields reports no hour
        // rather than the previous one.
        if (!SelectByListSearch(*startHour_, s->startHour)) startHour_->setCurrentIndex(-1);
        if (!SelectByListSearch(*endHour_, s->endHour)) endHour_->setCurrentIndex(-1);
        // Minutes are set as edit text because a stored minute need not be one of the list's
        // choices.
        startMinute_->setEditText(FromSjis(s->startMinute));
        endMinute_->setEditText(FromSjis(s->endMinute));
        if (!SelectByListSearch(*memo_, s->memo)) memo_->setEditText(FromSjis(s->memo));
        if (!SelectByListSearch(*attribute_, s->attribute)) attribute_->setEditText(FromSjis(s->attribute));
        notify_->setChecked(s->notify);
        // The notify-before duration is shown as its plain count.
        before_->setEditText(QString::number(s->before.count()));
    }
    // Warnings are shown last, after every control already shows the new state.
    for (const std::string& warning : step.warnings) Warn(warning);
}

void CEditMemo::ShowDate() {
    const DateInfo& date = session_.ShownDay();
    // The list index is the offset from kFirstEditorYear, so a date in the first editor year
    // selects index 0. A March date selects month index 2.
    year_->setCurrentIndex(Number(date.date.year()) - Number(kFirstEditorYear));
    month_->setCurrentIndex(Number(date.date.month()) - 1);
    const int length = MonthLength(MonthOf(date.date));
    // The day list is refilled only when the month length changes, and before the day is selected.
    // For example, a move from February to March 31 first grows the list from 28 to 31 entries so
    // that index 30 exists; a move from January to March keeps the list as it is.
    if (day_->count() != length) FillCombo(*day_, Numbered(1, length));
    day_->setCurrentIndex(Number(date.date.day()) - 1);
    weekday_->setText(QString::fromUtf8(WeekdayName(date.weekday)));
    // The day's notes are joined with a full-width space.
    almanacLine_->setText(Utf8(DayNotes(date.date, session_.Holidays(), "　")));
    // A month whose file is there but not read is not shown as an empty one.
    setWindowTitle(session_.MonthNotRead() ? title_ + QStringLiteral(" — ") + QString::fromUtf8(kMonthNotRead)
                                           : title_);
}

void CEditMemo::ShowColors() {
    const auto show = [](QComboBox& combo, const ColorList& list) {
        // Fills the list with the names, then selects the session's index.
        FillCombo(combo, list.names);
        combo.setCurrentIndex(list.selected);
    };
    show(*backColor_, session_.BackList());
    show(*textColor_, session_.TextList());
    swatch_->Show({.back = session_.BackColor(), .text = session_.TextColor()});
}

void CEditMemo::ShowList() {
    // Rows are rebuilt from scratch, so each row's index matches its place in DaySchedules, which
    // Pick relies on.
    timeList_->clear();
    for (const TimeSchedule& s : session_.DaySchedules()) {
        QStringList texts;
        for (const std::string& text : TimeScheduleRow(s)) texts << FromSjis(text);
        timeList_->addTopLevelItem(new QTreeWidgetItem(texts));
    }
}

void CEditMemo::reject() {
    // Closing may end as OK when step.accepted is set, or as a cancel when step.done is set. With
    // neither flag set, the dialog stays open.
    const EditorStep step = session_.Close(Fields());
    Apply(step);
    if (step.accepted) {
        accept();
    } else if (step.done) {
        QDialog::reject();
    }
}

void CEditMemo::OnAddColor() {
    // Uses the selected colour name, or an empty string when nothing is selected.
    const auto listed = [](const ColorList& list) { return list.Selected() ? *list.Selected() : std::string(); };
    CColorConfigDlg dialog(services_.messages);
    dialog.m_strBackName = listed(session_.BackList());
    dialog.m_strTextName = listed(session_.TextList());
    dialog.m_mapBack = session_.Colors().buttonColors;
    dialog.m_mapText = session_.Colors().fontColors;
    // Gives the colour dialog DaysUsingColorName over this editor's data folder.
    dialog.daysUsing = [this](ColorGroup group, const std::string& name) {
        return DaysUsingColorName(services_.dataFolder, group, name);
    };
    // Any outcome other than Accepted leaves the session unchanged.
    if (runColorConfig(dialog) != QDialog::Accepted) return;
    Apply(session_.TakeColors(ColorTable{dialog.m_mapBack, dialog.m_mapText}, dialog.m_strBackName,
                              dialog.m_strTextName));
}

// The month as last written, as a page in the private cache folder.
void CEditMemo::OnBrowser() {
    EditorStep step;
    // MonthPage fills the step through its out parameter. Apply runs before the page is opened so
    // that the step's warnings come first.
    const std::string page = session_.MonthPage(MonthPageFolder(CurrentXdgHomes()), step);
    Apply(step);
    // An empty path means there is nothing to open. A failed open warns, with the page's path
    // appended to the message.
    if (!page.empty() && !services_.opener.OpenFile(page)) Warn(kBrowserFailure + page);
}

void CEditMemo::Warn(const std::string& text) { services_.messages.Show(text, MessageIcon::Warning); }

EditorResult EditSchedule(const Services& services, const HolidayCalendar& holidays, const EditorStart& start,
                          const EditorRunner& run) {
    CEditMemo editor(services, holidays, start);
    // A runner given by a test drives the dialog; otherwise it runs modally with exec.
    const int code = run ? run(editor) : editor.exec();
    EditorResult result = editor.Result();
    // The run's returned code, not the dialog's stored result, decides accepted, so a test
    // runner's return value counts.
    result.accepted = code == QDialog::Accepted;
    return result;
}

}  // namespace pebble
