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
#include <cstdlib>

#include "core/calendar/lunisolar.hpp"
#include "core/data/color_file.hpp"
#include "core/data/color_use.hpp"
#include "core/data/month_file.hpp"
#include "core/dialog_logic/color_names.hpp"
#include "core/dialog_logic/discard_question.hpp"
#include "core/dialog_logic/time_schedule_list.hpp"
#include "core/month_page/month_page.hpp"
#include "core/text/line_breaks.hpp"
#include "core/text/number.hpp"
#include "platform/message_box.hpp"
#include "platform/shell_open.hpp"
#include "ui/dialogs/color_config_dlg.hpp"
#include "ui/dialogs/color_sample.hpp"
#include "ui/dialogs/combo_text.hpp"
#include "ui/dialogs/edit_memo_template.hpp"
#include "ui/dialogs/kept_text.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

using namespace editmemo;

namespace {

constexpr const char* kPickFirst = "リストから選択してください";
constexpr const char* kNoMonthFile = "ブラウザで開けません\n対象の月の予定ファイルを読めません\n";
constexpr const char* kPageWriteFailure = "ブラウザで開けません\n月間予定のページを書き込めません\n";
constexpr const char* kBrowserFailure = "ブラウザが起動できません\n";
// An hour list without a selection (a picked schedule whose hour is not in
// the list) has no hour to read; the user chooses one rather than the dialog
// guessing.
constexpr const char* kNoHour = "開始と終了の「時」をリストから選択してください";
constexpr const char* kBadMinute = "開始と終了の「分」は 0～59 の数で入力してください";
constexpr const char* kBadBefore = "通知の「分前」は 0～1440 の数で入力してください";
constexpr int kMaxBefore = 24 * 60;
constexpr const char* kMonthWriteFailure = "予定ファイルへの書き込みに失敗しました．\n";
constexpr const char* kStartAfresh = "\n\nこの月を新しく始めますか？\n読めないファイルは次の名前で残します：\n";
constexpr const char* kColorWriteFailure = "色の設定ファイルへの書き込みに失敗しました．\n";

// "first" to "last" in decimal, two digits wide when `twoDigits`.
std::vector<std::string> Numbered(int first, int last, bool twoDigits = false) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        std::string n = std::to_string(i);
        if (twoDigits && n.size() < 2) n.insert(n.begin(), '0');
        out.push_back(std::move(n));
    }
    return out;
}

const std::vector<std::string> kMinutes{"00", "10", "15", "20", "30", "40", "45", "50"};

int SelectedNumber(const QComboBox& combo) { return LeadingInt(SelectedText(combo)); }

}  // namespace

CEditMemo::CEditMemo(const Services& services, const HolidayCalendar& holidays, QWidget* parent)
    : QDialog(parent), services_(services), holidays_(holidays), controls_(ApplyTemplate(*this, kTemplate)) {
    SetDialogFrame(*this);
    title_ = windowTitle();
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

    const auto onClick = [this](int id, auto handler) {
        connect(controls_.Get<QPushButton>(id), &QPushButton::clicked, this, handler);
    };
    onClick(kOk, [this] { OnOK(); });
    onClick(kCancel, [this] { reject(); });
    // Every move to another day first offers a schedule typed but not added
    // and a free memo typed but not saved.
    onClick(kPrevMonthButton, [this] { Navigate(EditorMove::PreviousMonth); });
    onClick(kPrevWeekButton, [this] { Navigate(EditorMove::PreviousWeek); });
    onClick(kTodayButton, [this] { GoToday(); });
    onClick(kNextWeekButton, [this] { Navigate(EditorMove::NextWeek); });
    onClick(kNextMonthButton, [this] { Navigate(EditorMove::NextMonth); });
    onClick(kAddColor, [this] { OnAddColor(); });
    onClick(kSave, [this] { OnSave(); });
    onClick(kBrowser, [this] { OnBrowser(); });
    onClick(kAdd, [this] { OnAdd(); });
    onClick(kUpdate, [this] { OnUpdate(); });
    onClick(kDelete, [this] { OnDelete(); });
    // activated: only the user's choice, never a selection made by the code.
    connect(year_, &QComboBox::activated, this, [this] {
        OfferBeforeReading();
        SelectYear();
    });
    connect(month_, &QComboBox::activated, this, [this] {
        OfferBeforeReading();
        SelectMonth();
    });
    connect(day_, &QComboBox::activated, this, [this] {
        OfferBeforeMove();
        SelectDay();
    });
    connect(backColor_, &QComboBox::activated, this, [this] { OnColorSelected(ColorGroup::Button); });
    connect(textColor_, &QComboBox::activated, this, [this] { OnColorSelected(ColorGroup::Font); });
    connect(timeList_, &QTreeWidget::itemClicked, this, [this] { OnPick(); });
    // A click beside the rows takes the highlight away, and the pick with it.
    connect(timeList_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (timeList_->selectedItems().isEmpty()) m_selIndex = -1;
    });

    // Numbers only: an input method would compose full-width digits, or
    // swallow them into an invisible composition in a drop-down list.
    for (QComboBox* number : {startHour_, startMinute_, endHour_, endMinute_, before_}) {
        number->setAttribute(Qt::WA_InputMethodEnabled, false);
        if (QLineEdit* edit = number->lineEdit()) {
            edit->setAttribute(Qt::WA_InputMethodEnabled, false);
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
        }
    }

    // Enter in a field of the schedule adds it instead of pressing "更新".
    scheduleFields_ = {startHour_, startMinute_, endHour_, endMinute_, attribute_, memo_, notify_, before_};
    for (QWidget* field : scheduleFields_) {
        field->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
        }
    }
    connect(memo_->lineEdit(), &QLineEdit::textEdited, this, [this] { memoTyped_ = true; });
    connect(memo_, &QComboBox::activated, this, [this] { memoTyped_ = true; });
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowDefaultFor(now); });
}

// Deleting the controls moves the focus; by then there is no default to show.
CEditMemo::~CEditMemo() { disconnect(focusWatch_); }

// The button that looks default is the one Return presses: "リストに追加" in
// a field of the schedule, none in the free memo (a new line), else "更新".
// A focused push button shows itself as default, as Return presses it.
void CEditMemo::ShowDefaultFor(const QWidget* focus) {
    if (focus == nullptr || focus->window() != this || qobject_cast<const QPushButton*>(focus) != nullptr) return;
    const auto within = [focus](const QWidget* field) { return field == focus || field->isAncestorOf(focus); };
    const bool scheduleField = std::any_of(std::begin(scheduleFields_), std::end(scheduleFields_), within);
    controls_.Get<QPushButton>(kAdd)->setDefault(scheduleField);
    controls_.Get<QPushButton>(kSave)->setDefault(!scheduleField && !within(freeMemo_));
}

bool CEditMemo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnAdd();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CEditMemo::ScheduleNotAdded() const { return memoTyped_ && !memo_->currentText().isEmpty(); }

bool CEditMemo::Ask(Unadded what) {
    return services_.messages.Show(DiscardQuestion(what), MessageIcon::Question, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void CEditMemo::OfferTypedSchedule() {
    if (ScheduleNotAdded() && Ask(Unadded::kSchedule)) OnAdd();
}

// Any move to another day: a free memo typed but not saved is offered for
// saving, as "更新" saves it; "No" drops it at once, so no later save keeps it.
void CEditMemo::OfferBeforeMove() {
    OfferTypedSchedule();
    if (freeMemo_->toPlainText() == memoShown_) return;
    if (Ask(Unadded::kMemo)) OnSave();
    else freeMemo_->setPlainText(memoShown_);
}

// Every move but the day list's reads the month again: what the list holds
// unsaved is offered for saving first, as "更新" saves it.
void CEditMemo::OfferBeforeReading() {
    OfferBeforeMove();
    if (listUnsaved_ && Ask(Unadded::kSchedules)) OnSave();
}

void CEditMemo::OnInitDialog() {
    m_attributeWords = attributesLoaded_ = LoadWordList(services_.dataFolder, WordList::Attributes);
    m_memoWords = memosLoaded_ = LoadWordList(services_.dataFolder, WordList::Memos);
    FillCombo(*attribute_, m_attributeWords);
    FillCombo(*memo_, m_memoWords);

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
        minutes->setCurrentIndex(0);
    }
    std::vector<std::string> before = kMinutes;
    before.push_back("60");
    FillCombo(*before_, before);
    before_->setCurrentIndex(0);
    for (QComboBox* hours : {startHour_, endHour_}) {
        FillCombo(*hours, Numbered(0, 23, true));
        hours->setCurrentIndex(0);
    }

    FillCombo(*backColor_, ColorNames(m_buttonColors));
    FillCombo(*textColor_, ColorNames(m_fontColors));
    if (m_buttonColors.contains(m_bgName)) SelectByListSearch(*backColor_, m_bgName);
    if (m_fontColors.contains(m_textName)) SelectByListSearch(*textColor_, m_textName);

    // The year list holds 2004-2037 only; a date outside it is shown as the
    // nearest date the list can hold.
    if (const Date shown = ClampToEditorRange(m_dateInfo.date); shown != m_dateInfo.date)
        m_dateInfo = holidays_.Describe(shown);
    FillCombo(*year_, Numbered(Number(kFirstEditorYear), Number(kLastEditorYear)));
    FillCombo(*month_, Numbered(1, 12));
    m_monthLength = MonthLengthsOf(m_dateInfo.date.year());
    FillCombo(*day_, Numbered(1, m_monthLength[static_cast<std::size_t>(Number(m_dateInfo.date.month()))]));
    SelectDateInLists(true);

    // Beside the text colour list.
    m_swatch = new ColorSample(*this, "205", {114, 70, 60, 14});
    RefreshSwatch();
    SelectYear();
}

int CEditMemo::DoModal() {
    OnInitDialog();
    return exec();
}

// --- date navigation and loading ---

void CEditMemo::SelectDateInLists(bool withDay) {
    year_->setCurrentIndex(Number(m_dateInfo.date.year()) - Number(kFirstEditorYear));
    month_->setCurrentIndex(Number(m_dateInfo.date.month()) - 1);
    if (withDay) day_->setCurrentIndex(Number(m_dateInfo.date.day()) - 1);
}

void CEditMemo::Navigate(EditorMove move) {
    OfferBeforeReading();
    m_dateInfo.date = MoveEditorDate(m_dateInfo.date, move, m_monthLength);
    SelectDateInLists(move == EditorMove::PreviousWeek || move == EditorMove::NextWeek);
    SelectYear();
}

void CEditMemo::GoToday() {
    OfferBeforeReading();
    m_dateInfo = m_todayInfo;
    m_dateInfo.date = ClampToEditorRange(m_dateInfo.date);
    SelectDateInLists(true);
    SelectYear();
}

void CEditMemo::SelectYear() {
    const std::chrono::year year{SelectedNumber(*year_)};
    m_dateInfo.date = year / m_dateInfo.date.month() / m_dateInfo.date.day();
    m_monthLength = MonthLengthsOf(year);
    SelectMonth();
}

void CEditMemo::SelectMonth() {
    const int month = SelectedNumber(*month_);
    const int length = m_monthLength[static_cast<std::size_t>(month)];
    FillCombo(*day_, Numbered(1, length));
    m_dateInfo.date = m_dateInfo.date.year() / month / std::min(Number(m_dateInfo.date.day()), length);
    day_->setCurrentIndex(Number(m_dateInfo.date.day()) - 1);
    const std::string monthKey = MonthKey(MonthOf(m_dateInfo.date));
    const MonthRead read = ReadMonthFile(services_.dataFolder, monthKey, m_schedule, holidays_);
    // A month whose file is there but not read is not shown as an empty one.
    const bool notRead = read.state == MonthFileState::Unreadable || read.state == MonthFileState::Malformed;
    setWindowTitle(notRead ? title_ + QStringLiteral(" — ") + QString::fromUtf8(kMonthNotRead) : title_);
    if (notRead) Warn(MonthReadNotice(read, MonthFilePath(services_.dataFolder, monthKey)));
    listUnsaved_ = false;
    SelectDay();
}

void CEditMemo::SelectDay() {
    m_dateInfo = holidays_.Describe(DayOf(MonthOf(m_dateInfo.date), day_->currentIndex() + 1));
    weekday_->setText(QString::fromUtf8(WeekdayName(m_dateInfo.weekday)));
    almanacLine_->setText(QString::fromStdString(DayNotes(m_dateInfo.date, holidays_, "　")));

    if (const DayRecord* rec = m_schedule.Find(DayKey(m_dateInfo.date))) {
        ShowColorName(*backColor_, m_buttonColors, ColorGroup::Button, rec->buttonName);
        ShowColorName(*textColor_, m_fontColors, ColorGroup::Font, rec->fontName);
    } else {
        ShowColorName(*backColor_, m_buttonColors, ColorGroup::Button, "normal");
        ShowColorName(*textColor_, m_fontColors, ColorGroup::Font, WeekdayTextName(m_dateInfo.weekday));
        if (m_dateInfo.holiday) ShowColorName(*textColor_, m_fontColors, ColorGroup::Font, "holiday");
    }
    m_bgName = SelectedText(*backColor_);
    m_textName = SelectedText(*textColor_);
    RefreshSwatch();
    ShowDaySchedules();
}

// Selects a name by list search. A missing default name is entered into its
// map with its built-in colour; a stored name keeps the list's selection. A
// list left with no selection at all gets the name as an entry, so the day
// never ends up with an empty colour name.
void CEditMemo::ShowColorName(QComboBox& list, ColorMap& colors, ColorGroup group, const std::string& name) {
    const bool stored = m_schedule.Find(DayKey(m_dateInfo.date)) != nullptr;
    if (SelectByListSearch(list, name)) return;
    if (!stored) colors[name] = BuiltInColor(group, name);
    if (list.currentIndex() < 0) {
        list.addItem(FromSjis(name));
        list.setCurrentIndex(list.count() - 1);
    }
}

void CEditMemo::ShowDaySchedules() {
    timeList_->clear();
    m_selIndex = -1;
    memoTyped_ = false;
    freeMemo_->clear();
    if (const DayRecord* rec = m_schedule.Find(DayKey(m_dateInfo.date))) {
        RefillTimeList();
        freeMemo_->setPlainText(FromSjis(CrLfToLf(rec->memo)));
    }
    memoShown_ = freeMemo_->toPlainText();
}

void CEditMemo::RefreshSwatch() { m_swatch->Show(m_buttonColors[m_bgName], m_fontColors[m_textName]); }

// --- the time-schedule list ---

DayRecord& CEditMemo::Day() {
    const bool fresh = m_schedule.Find(DayKey(m_dateInfo.date)) == nullptr;
    DayRecord& rec = m_schedule.GetOrCreate(DayKey(m_dateInfo.date));
    // A record made for a schedule carries its day and the colour names the
    // day shows, so that writing it before "更新" never stores a day without
    // them.
    if (fresh) {
        rec.SetDay(Number(m_dateInfo.date.day()), WeekdayNumber(m_dateInfo.weekday));
        rec.buttonName = m_bgName;
        rec.fontName = m_textName;
    }
    return rec;
}

void CEditMemo::RefillTimeList() {
    timeList_->clear();
    for (const TimeSchedule& s : Day().timeSchedules) {
        QStringList texts;
        for (const std::string& text : TimeScheduleRow(s)) texts << FromSjis(text);
        timeList_->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    m_selIndex = -1;
    memoTyped_ = false;
}

void CEditMemo::SortDaySchedules() { pebble::SortDaySchedules(Day().timeSchedules); }

void CEditMemo::OnPick() {
    const QList<QTreeWidgetItem*> selected = timeList_->selectedItems();
    m_selIndex = selected.isEmpty() ? -1 : timeList_->indexOfTopLevelItem(selected.first());
    const auto& list = Day().timeSchedules;
    if (m_selIndex < 0 || m_selIndex >= static_cast<int>(list.size())) {
        m_selIndex = -1;
        return;
    }
    const TimeSchedule& s = list[static_cast<std::size_t>(m_selIndex)];
    // A time another program stored with full-width digits reads as ours.
    const std::string start = HalfWidthDigits(s.start);
    const std::string end = HalfWidthDigits(s.end);
    if (!SelectByListSearch(*startHour_, HourPart(start))) startHour_->setCurrentIndex(-1);
    if (!SelectByListSearch(*endHour_, HourPart(end))) endHour_->setCurrentIndex(-1);
    startMinute_->setEditText(FromSjis(MinutePart(start)));
    endMinute_->setEditText(FromSjis(MinutePart(end)));
    if (!SelectByListSearch(*memo_, s.message)) memo_->setEditText(FromSjis(s.message));
    if (!SelectByListSearch(*attribute_, s.attribute)) attribute_->setEditText(FromSjis(s.attribute));
    notify_->setChecked(s.timer == 1);
    before_->setEditText(QString::number(s.before));
    memoTyped_ = false;
}

void CEditMemo::SaveWords(WordList list, std::vector<std::string>& words) {
    std::vector<std::string>& loaded = list == WordList::Attributes ? attributesLoaded_ : memosLoaded_;
    if (!SaveWordList(services_.dataFolder, list, words, loaded)) Warn(std::string(WordListSaveFailureMessage(list)));
}

std::optional<TimeSchedule> CEditMemo::ReadScheduleInputs() {
    if (startHour_->currentIndex() < 0 || endHour_->currentIndex() < 0) {
        Warn(kNoHour);
        return std::nullopt;
    }
    // Numbers as an input method types them count; anything else is refused
    // rather than stored as a time no alarm or export can read.
    const std::optional<int> startMinute = FieldNumber(WindowText(*startMinute_));
    const std::optional<int> endMinute = FieldNumber(WindowText(*endMinute_));
    const std::optional<int> before = FieldNumber(WindowText(*before_));
    if (!startMinute || !endMinute || *startMinute > 59 || *endMinute > 59) {
        Warn(kBadMinute);
        return std::nullopt;
    }
    if (!before || *before > kMaxBefore) {
        Warn(kBadBefore);
        return std::nullopt;
    }
    if (!ConfirmKeptText(services_.messages, {attribute_->currentText(), memo_->currentText()})) return std::nullopt;
    TimeSchedule s;
    s.start = ComposeTime(SelectedText(*startHour_), std::to_string(*startMinute));
    s.end = ComposeTime(SelectedText(*endHour_), std::to_string(*endMinute));

    s.attribute = WindowText(*attribute_);
    AppendIfAbsent(m_attributeWords, s.attribute);
    SortWords(m_attributeWords);
    SaveWords(WordList::Attributes, m_attributeWords);
    FillCombo(*attribute_, m_attributeWords);
    SelectByListSearch(*attribute_, s.attribute);

    s.message = WindowText(*memo_);
    AppendIfAbsent(m_memoWords, s.message);
    SaveWords(WordList::Memos, m_memoWords);
    FillCombo(*memo_, m_memoWords);

    s.timer = notify_->isChecked() ? 1 : 0;
    s.before = *before;
    return s;
}

void CEditMemo::OnAdd() {
    if (!memo_->currentText().isEmpty()) {
        const std::optional<TimeSchedule> s = ReadScheduleInputs();
        if (!s) return;
        Day().timeSchedules.push_back(*s);
        listUnsaved_ = true;
    }
    SortDaySchedules();
    RefillTimeList();
}

void CEditMemo::OnUpdate() {
    if (m_selIndex < 0) {
        Warn(kPickFirst);
        return;
    }
    const std::optional<TimeSchedule> s = ReadScheduleInputs();
    if (!s) return;
    DayRecord& rec = Day();
    rec.timeSchedules[static_cast<std::size_t>(m_selIndex)] = *s;
    rec.SetDay(Number(m_dateInfo.date.day()), WeekdayNumber(m_dateInfo.weekday));
    WriteMonth();
    SortDaySchedules();
    RefillTimeList();
}

void CEditMemo::OnDelete() {
    if (m_selIndex < 0) {
        Warn(kPickFirst);
        return;
    }
    auto& list = Day().timeSchedules;
    list.erase(list.begin() + m_selIndex);
    listUnsaved_ = true;
    memo_->setEditText(QString());
    notify_->setChecked(false);
    SortDaySchedules();
    RefillTimeList();
}

// --- saving, colours and the browser ---

// A month file that does not parse is replaced only once the user chose to
// start the month afresh, knowing where the old file is kept.
bool CEditMemo::WriteMonth() {
    const auto write = [this] {
        return WriteMonthFile(services_.dataFolder, m_schedule, MonthOf(m_dateInfo.date), holidays_);
    };
    const std::string path = MonthFilePath(services_.dataFolder, MonthKey(MonthOf(m_dateInfo.date)));
    SaveResult result = write();
    if (result.fileNotRead) {
        const std::string aside = UnreadableAsideName(path);
        if (services_.messages.Show(result.error + kStartAfresh + aside, MessageIcon::Question,
                                    MessageButtons::YesNo) != MessageAnswer::Yes)
            return false;
        result = SetUnreadableAside(path, aside);
        if (result) result = write();
        if (result) setWindowTitle(title_);
    }
    if (!result) Warn(kMonthWriteFailure + path + "\n" + result.error);
    if (result) listUnsaved_ = false;
    wroteMonth_ = wroteMonth_ || result.ok;
    return result.ok;
}

void CEditMemo::OnSave() {
    if (!ConfirmKeptText(services_.messages, {freeMemo_->toPlainText()})) return;
    DayRecord& rec = Day();
    rec.SetDay(Number(m_dateInfo.date.day()), WeekdayNumber(m_dateInfo.weekday));
    // The names the dialog last chose, not the lists' selection: after a
    // colour configuration whose name the list search resolved to another
    // entry, "更新" keeps the configured name and OK the listed one.
    rec.buttonName = m_bgName;
    rec.fontName = m_textName;
    // "更新" keeps the memo with single line feeds and OK with CR LF, as the
    // bar always did. The file holds line feeds either way and reads back as
    // CR LF, so the two forms differ only until the month is read again.
    rec.memo = CrLfToLf(ToSjis(freeMemo_->toPlainText()));
    if (WriteMonth()) memoShown_ = freeMemo_->toPlainText();
}

void CEditMemo::OnOK() {
    OfferTypedSchedule();
    if (!ConfirmKeptText(services_.messages, {freeMemo_->toPlainText()})) return;
    DayRecord& rec = Day();
    rec.SetDay(Number(m_dateInfo.date.day()), WeekdayNumber(m_dateInfo.weekday));
    rec.buttonName = SelectedText(*backColor_);
    rec.fontName = SelectedText(*textColor_);
    rec.memo = LfToCrLf(ToSjis(freeMemo_->toPlainText()));
    // A month that could not be written is not handed back as saved: the
    // dialog stays open so the user can try again or cancel.
    if (!WriteMonth()) return;
    accept();
}

// Closing with a schedule typed but not added offers to add it; the dialog
// then stays open so that the user can save it. Schedules added or deleted
// but not saved are offered for saving, as OK saves them.
void CEditMemo::reject() {
    if (ScheduleNotAdded() && Ask(Unadded::kSchedule)) {
        OnAdd();
        return;
    }
    if (listUnsaved_ && Ask(Unadded::kSchedules)) {
        OnOK();
        return;
    }
    QDialog::reject();
}

void CEditMemo::OnColorSelected(ColorGroup group) {
    if (group == ColorGroup::Button) {
        m_bgName = SelectedText(*backColor_);
    } else {
        m_textName = SelectedText(*textColor_);
    }
    RefreshSwatch();
}

void CEditMemo::OnAddColor() {
    m_bgName = SelectedText(*backColor_);
    m_textName = SelectedText(*textColor_);
    CColorConfigDlg dialog(services_.messages);
    dialog.m_strBackName = m_bgName;
    dialog.m_strTextName = m_textName;
    dialog.m_mapBack = m_buttonColors;
    dialog.m_mapText = m_fontColors;
    dialog.daysUsing = [this](ColorGroup group, const std::string& name) {
        return DaysUsingColorName(services_.dataFolder, group, name);
    };
    if (runColorConfig(dialog) != QDialog::Accepted) return;

    // Another bar's colour edits since are kept, not undone.
    const ColorTable before{m_buttonColors, m_fontColors};
    ColorTable edited{dialog.m_mapBack, dialog.m_mapText};
    const std::string colorPath = ColorFilePath(services_.dataFolder);
    if (!WriteColorFile(edited, before, colorPath)) Warn(kColorWriteFailure + colorPath);
    m_buttonColors = edited.buttonColors;
    m_fontColors = edited.fontColors;
    m_configuredColors = edited;
    FillCombo(*backColor_, ColorNames(m_buttonColors));
    FillCombo(*textColor_, ColorNames(m_fontColors));
    SelectByListSearch(*backColor_, dialog.m_strBackName);
    SelectByListSearch(*textColor_, dialog.m_strTextName);
    m_bgName = dialog.m_strBackName;
    m_textName = dialog.m_strTextName;
    RefreshSwatch();
}

// The month as last written, as a page in the private cache folder; the
// month file itself stays as it is. A month without a file is an empty page.
void CEditMemo::OnBrowser() {
    const std::string monthPath = MonthFilePath(services_.dataFolder, MonthKey(MonthOf(m_dateInfo.date)));
    MonthSchedule written;
    const MonthRead read = ReadMonthFile(services_.dataFolder, MonthKey(MonthOf(m_dateInfo.date)), written, holidays_);
    if (!read && read.state != MonthFileState::Missing) {
        Warn(kNoMonthFile + monthPath);
        return;
    }
    const std::string html =
        MonthPageHtml(written, MonthOf(m_dateInfo.date), ColorTable{m_buttonColors, m_fontColors}, holidays_);
    std::string page;
    const SaveResult saved = WriteMonthPage(MonthPageFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
                                            MonthKey(MonthOf(m_dateInfo.date)), html, page);
    if (!saved) {
        Warn(kPageWriteFailure + saved.error);
        return;
    }
    if (!services_.opener.OpenFile(page)) Warn(kBrowserFailure + page);
}

void CEditMemo::Warn(const std::string& text) { services_.messages.Show(text, MessageIcon::Warning); }

}  // namespace pebble
