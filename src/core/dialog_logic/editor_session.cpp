#include "core/dialog_logic/editor_session.hpp"

#include <algorithm>
#include <utility>

#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "core/dialog_logic/color_names.hpp"
#include "core/dialog_logic/time_schedule_list.hpp"
#include "core/dialog_logic/unkept_text.hpp"
#include "core/month_page/month_page.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_breaks.hpp"
#include "core/text/list_search.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

constexpr const char* kPickFirst = "リストから選択してください";
// An hour list without a selection (a picked schedule whose hour is not in
// the list) has no hour to read; the user chooses one rather than the
// editor guessing.
constexpr const char* kNoHour = "開始と終了の「時」をリストから選択してください";
constexpr const char* kBadMinute = "開始と終了の「分」は 0～59 の数で入力してください";
constexpr const char* kBadBefore = "通知の「分前」は 0～1440 の数で入力してください";
constexpr std::chrono::minutes kMaxBefore = std::chrono::hours{24};
constexpr const char* kMonthWriteFailure = "予定ファイルへの書き込みに失敗しました．\n";
constexpr const char* kStartAfresh = "\n\nこの月を新しく始めますか？\n読めないファイルは次の名前で残します：\n";
constexpr const char* kColorWriteFailure = "色の設定ファイルへの書き込みに失敗しました．\n";
constexpr const char* kNoMonthFile = "ブラウザで開けません\n対象の月の予定ファイルを読めません\n";
constexpr const char* kPageWriteFailure = "ブラウザで開けません\n月間予定のページを書き込めません\n";

const std::vector<TimeSchedule> kNoSchedules;

ColorRef ColorOf(const ColorMap& colors, const std::string& name) {
    const auto it = colors.find(name);
    return it != colors.end() ? it->second : ColorRef{0};
}

}  // namespace

const std::string* ColorList::Selected() const {
    return selected >= 0 && selected < static_cast<int>(names.size()) ? &names[static_cast<std::size_t>(selected)]
                                                                      : nullptr;
}

EditorSession::EditorSession(std::string dataFolder, const HolidayCalendar& holidays, AskUser ask, LastSave& lastSave)
    : folder_(std::move(dataFolder)), holidays_(holidays), ask_(std::move(ask)), lastSave_(lastSave) {}

EditorStep EditorSession::Open(const EditorStart& start) {
    colors_ = start.colors;
    today_ = start.today;
    backName_ = start.backName;
    textName_ = start.textName;
    attributeWords_ = attributesLoaded_ = LoadWordList(folder_, WordList::Attributes);
    memoWords_ = memosLoaded_ = LoadWordList(folder_, WordList::Memos);
    backList_ = {ColorNames(colors_.buttonColors), -1};
    textList_ = {ColorNames(colors_.fontColors), -1};
    if (colors_.buttonColors.contains(backName_)) backList_.selected = FindListEntry(backList_.names, backName_);
    if (colors_.fontColors.contains(textName_)) textList_.selected = FindListEntry(textList_.names, textName_);

    // The year list holds the editor's years only; a date outside them is
    // shown as the nearest date it can hold.
    date_ = start.date;
    date_.date = ClampToEditorRange(date_.date);
    EditorStep step;
    step.wordsShown = std::string();
    ReadMonth(step);
    ShowDay(step);
    step.done = true;
    return step;
}

const std::vector<TimeSchedule>& EditorSession::DaySchedules() const {
    const DayRecord* rec = month_.Find(DayKey(date_.date));
    return rec != nullptr ? rec->timeSchedules : kNoSchedules;
}

ColorRef EditorSession::BackColor() const { return ColorOf(colors_.buttonColors, backName_); }
ColorRef EditorSession::TextColor() const { return ColorOf(colors_.fontColors, textName_); }

// --- the date and its month ---

void EditorSession::ReadMonth(EditorStep& step) {
    const YearMonth month = MonthOf(date_.date);
    date_.date = DayOf(month, std::min(Number(date_.date.day()), MonthLength(month)));
    const MonthRead read = ReadMonthFile(folder_, MonthKey(month), month_, holidays_);
    // A month whose file is there but not read is not shown as an empty one.
    monthNotRead_ = read.state == MonthFileState::Unreadable || read.state == MonthFileState::Malformed;
    if (monthNotRead_) step.warnings.push_back(MonthReadNotice(read, MonthFilePath(folder_, MonthKey(month))));
    listUnsaved_ = false;
}

void EditorSession::ShowDay(EditorStep& step) {
    date_ = holidays_.Describe(date_.date);
    if (const DayRecord* rec = month_.Find(DayKey(date_.date))) {
        ShowColorName(backList_, colors_.buttonColors, ColorGroup::Button, rec->buttonName);
        ShowColorName(textList_, colors_.fontColors, ColorGroup::Font, rec->fontName);
        freeMemoShown_ = SjisToUtf8(CrLfToLf(rec->memo));
    } else {
        ShowColorName(backList_, colors_.buttonColors, ColorGroup::Button, kDefaultButtonName);
        ShowColorName(textList_, colors_.fontColors, ColorGroup::Font, WeekdayTextName(date_.weekday));
        if (date_.holiday) ShowColorName(textList_, colors_.fontColors, ColorGroup::Font, "holiday");
        freeMemoShown_.clear();
    }
    backName_ = backShown_ = backList_.Selected() ? *backList_.Selected() : std::string();
    textName_ = textShown_ = textList_.Selected() ? *textList_.Selected() : std::string();
    picked_ = -1;
    scheduleTyped_ = false;
    step.dayShown = true;
    step.colorsShown = true;
}

// Selects a name by list search. A missing default name is entered into its
// map with its built-in colour; a stored name keeps the list's selection. A
// list left with no selection at all gets the name as an entry, so the day
// never ends up with an empty colour name.
void EditorSession::ShowColorName(ColorList& list, ColorMap& colors, ColorGroup group, const std::string& name) {
    const int found = FindListEntry(list.names, name);
    if (found >= 0) {
        list.selected = found;
        return;
    }
    if (month_.Find(DayKey(date_.date)) == nullptr) colors[name] = BuiltInColor(group, name);
    if (list.selected < 0) {
        list.names.push_back(name);
        list.selected = static_cast<int>(list.names.size()) - 1;
    }
}

bool EditorSession::Asked(Unadded what) { return ask_(DiscardQuestion(what), Tone::kQuestion); }

bool EditorSession::ScheduleTyped(const EditorFields& fields) const {
    // Without a memo there is nothing to add, whatever else was typed.
    return scheduleTyped_ && !fields.memo.empty();
}

bool EditorSession::DayTyped(const EditorFields& fields) const {
    return fields.freeMemo != freeMemoShown_ || backName_ != backShown_ || textName_ != textShown_;
}

// Any move to another day: a schedule typed but not added is offered for
// adding, the day's memo or colours changed but not saved for saving, as
// "更新" saves them; "No" drops them at once, so no later save keeps them. A
// refused add or save keeps the user on the day.
bool EditorSession::OfferBeforeMove(EditorFields& fields, EditorStep& step) {
    if (ScheduleTyped(fields)) {
        if (Asked(Unadded::kSchedule)) {
            if (!AddTyped(fields, step)) return false;
        } else {
            scheduleTyped_ = false;
        }
    }
    if (!DayTyped(fields)) return true;
    if (Asked(fields.freeMemo != freeMemoShown_ ? Unadded::kMemo : Unadded::kColors)) return SaveDay(fields, step);
    fields.freeMemo = freeMemoShown_;
    backName_ = backShown_;
    textName_ = textShown_;
    backList_.selected = FindListEntry(backList_.names, backName_);
    textList_.selected = FindListEntry(textList_.names, textName_);
    step.colorsShown = true;
    return true;
}

// Every move but the day list's reads the month again: what the list holds
// unsaved is offered for saving first.
bool EditorSession::OfferBeforeReading(EditorFields& fields, EditorStep& step) {
    if (!OfferBeforeMove(fields, step)) return false;
    if (listUnsaved_ && Asked(Unadded::kSchedules)) return SaveDay(fields, step);
    return true;
}

EditorStep EditorSession::MoveTo(const Date& to, const EditorFields& typed, bool reading) {
    EditorStep step;
    EditorFields fields = typed;
    if (!(reading ? OfferBeforeReading(fields, step) : OfferBeforeMove(fields, step))) return step;
    date_.date = to;
    if (reading) ReadMonth(step);
    ShowDay(step);
    step.done = true;
    return step;
}

EditorStep EditorSession::Navigate(EditorMove move, const EditorFields& fields) {
    return MoveTo(MoveEditorDate(date_.date, move, MonthLengthsOf(date_.date.year())), fields, true);
}

EditorStep EditorSession::GoToday(const EditorFields& fields) {
    return MoveTo(ClampToEditorRange(today_.date), fields, true);
}

EditorStep EditorSession::ChooseYear(int year, const EditorFields& fields) {
    return MoveTo(std::chrono::year{year} / date_.date.month() / date_.date.day(), fields, true);
}

EditorStep EditorSession::ChooseMonth(int month, const EditorFields& fields) {
    return MoveTo(date_.date.year() / month / date_.date.day(), fields, true);
}

EditorStep EditorSession::ChooseDay(int day, const EditorFields& fields) {
    return MoveTo(date_.date.year() / date_.date.month() / day, fields, false);
}

// --- the time-schedule list ---

DayRecord& EditorSession::Day() {
    const bool fresh = month_.Find(DayKey(date_.date)) == nullptr;
    DayRecord& rec = month_.GetOrCreate(DayKey(date_.date));
    // A record made for a schedule carries its day and the colour names the
    // day shows, so that writing it before "更新" never stores a day without
    // them.
    if (fresh) {
        rec.SetDay(date_.date, date_.weekday);
        rec.buttonName = backName_;
        rec.fontName = textName_;
    }
    return rec;
}

void EditorSession::ListShown(EditorStep& step) {
    SortDaySchedules(Day().timeSchedules);
    picked_ = -1;
    scheduleTyped_ = false;
    step.listShown = true;
}

EditorStep EditorSession::Pick(int row) {
    EditorStep step;
    const auto& list = Day().timeSchedules;
    if (row < 0 || row >= static_cast<int>(list.size())) {
        picked_ = -1;
        return step;
    }
    picked_ = row;
    const TimeSchedule& s = list[static_cast<std::size_t>(row)];
    // A time another program stored with full-width digits reads as ours.
    const std::string start = HalfWidthDigits(s.start);
    const std::string end = HalfWidthDigits(s.end);
    step.picked = ScheduleFields{HourPart(start), MinutePart(start), HourPart(end), MinutePart(end),
                                 s.attribute,     s.message,         s.notify,      s.before};
    scheduleTyped_ = false;
    step.done = true;
    return step;
}

void EditorSession::SaveWords(WordList list, EditorStep& step) {
    auto& words = list == WordList::Attributes ? attributeWords_ : memoWords_;
    auto& loaded = list == WordList::Attributes ? attributesLoaded_ : memosLoaded_;
    if (!SaveWordList(folder_, list, words, loaded)) step.warnings.emplace_back(WordListSaveFailureMessage(list));
}

std::optional<TimeSchedule> EditorSession::ReadSchedule(const EditorFields& fields, EditorStep& step) {
    if (!fields.startHour || !fields.endHour) {
        step.warnings.emplace_back(kNoHour);
        return std::nullopt;
    }
    // Numbers as an input method types them count; anything else is refused
    // rather than stored as a time no alarm or export can read.
    const std::optional<int> startMinute = FieldNumber(Utf8ToSjis(fields.startMinute));
    const std::optional<int> endMinute = FieldNumber(Utf8ToSjis(fields.endMinute));
    const std::optional<int> before = FieldNumber(Utf8ToSjis(fields.before));
    if (!startMinute || !endMinute || *startMinute > 59 || *endMinute > 59) {
        step.warnings.emplace_back(kBadMinute);
        return std::nullopt;
    }
    if (!before || std::chrono::minutes{*before} > kMaxBefore) {
        step.warnings.emplace_back(kBadBefore);
        return std::nullopt;
    }
    const std::string unkept = UnkeptCharactersQuestion({fields.attribute, fields.memo});
    if (!unkept.empty() && !ask_(unkept, Tone::kWarning)) return std::nullopt;

    TimeSchedule s;
    s.start = ComposeTime(*fields.startHour, std::to_string(*startMinute));
    s.end = ComposeTime(*fields.endHour, std::to_string(*endMinute));
    s.attribute = Utf8ToSjis(fields.attribute);
    AppendIfAbsent(attributeWords_, s.attribute);
    SortWords(attributeWords_);
    SaveWords(WordList::Attributes, step);
    s.message = Utf8ToSjis(fields.memo);
    AppendIfAbsent(memoWords_, s.message);
    SaveWords(WordList::Memos, step);
    step.wordsShown = s.attribute;
    s.notify = fields.notify;
    s.before = std::chrono::minutes{*before};
    return s;
}

// An empty memo adds nothing; the list is shown again all the same.
bool EditorSession::AddTyped(const EditorFields& fields, EditorStep& step) {
    if (!fields.memo.empty()) {
        const std::optional<TimeSchedule> s = ReadSchedule(fields, step);
        if (!s) return false;
        Day().timeSchedules.push_back(*s);
        listUnsaved_ = true;
    }
    ListShown(step);
    return true;
}

EditorStep EditorSession::Add(const EditorFields& fields) {
    EditorStep step;
    step.done = AddTyped(fields, step);
    return step;
}

// Update and delete act on the picked schedule; without one the user is told.
bool EditorSession::Unpicked(EditorStep& step) const {
    if (picked_ >= 0 && picked_ < static_cast<int>(DaySchedules().size())) return false;
    step.warnings.emplace_back(kPickFirst);
    return true;
}

// The file gets the day's schedules in their order before the sort.
EditorStep EditorSession::Update(const EditorFields& fields) {
    EditorStep step;
    if (Unpicked(step)) return step;
    const std::optional<TimeSchedule> s = ReadSchedule(fields, step);
    if (!s) return step;
    DayRecord& rec = Day();
    rec.timeSchedules[static_cast<std::size_t>(picked_)] = *s;
    rec.SetDay(date_.date, date_.weekday);
    step.done = WriteMonth(step);
    ListShown(step);
    return step;
}

EditorStep EditorSession::Delete() {
    EditorStep step;
    if (Unpicked(step)) return step;
    auto& list = Day().timeSchedules;
    list.erase(list.begin() + picked_);
    listUnsaved_ = true;
    step.inputsCleared = true;
    ListShown(step);
    step.done = true;
    return step;
}

// --- saving ---

// A month file that does not parse is replaced only once the user chose to
// start the month afresh, knowing where the old file is kept.
bool EditorSession::WriteMonth(EditorStep& step) {
    const auto write = [this] { return WriteMonthFile(folder_, month_, MonthOf(date_.date), holidays_, &lastSave_); };
    const std::string path = MonthFilePath(folder_, MonthKey(MonthOf(date_.date)));
    SaveResult result = write();
    if (result.fileNotRead) {
        const std::string aside = UnreadableAsideName(path);
        if (!ask_(result.error + kStartAfresh + aside, Tone::kQuestion)) return false;
        result = SetUnreadableAside(path, aside);
        if (result) result = write();
        if (result) monthNotRead_ = false;
    }
    if (!result) step.warnings.push_back(kMonthWriteFailure + path + "\n" + result.error);
    if (result) listUnsaved_ = false;
    wroteMonth_ = wroteMonth_ || result.ok;
    return result.ok;
}

// "更新" keeps the memo with single line feeds and OK with CR LF, as the bar
// always did. The file holds line feeds either way and reads back as CR LF,
// so the two forms differ only until the month is read again.
bool EditorSession::SaveDay(const EditorFields& fields, EditorStep& step) {
    const std::string unkept = UnkeptCharactersQuestion({fields.freeMemo});
    if (!unkept.empty() && !ask_(unkept, Tone::kWarning)) return false;
    DayRecord& rec = Day();
    rec.SetDay(date_.date, date_.weekday);
    // The names the editor last chose, not the lists' selection: after a
    // colour configuration whose name the list search resolved to another
    // entry, "更新" keeps the configured name and OK the listed one.
    rec.buttonName = backName_;
    rec.fontName = textName_;
    rec.memo = CrLfToLf(Utf8ToSjis(fields.freeMemo));
    if (!WriteMonth(step)) return false;
    freeMemoShown_ = fields.freeMemo;
    backShown_ = backName_;
    textShown_ = textName_;
    return true;
}

EditorStep EditorSession::Save(const EditorFields& fields) {
    EditorStep step;
    step.done = SaveDay(fields, step);
    return step;
}

// A month that could not be written is not handed back as saved: the
// dialog stays open so the user can try again or cancel. So does one whose
// typed schedule was to be added and could not be.
EditorStep EditorSession::Ok(const EditorFields& fields) {
    EditorStep step;
    if (ScheduleTyped(fields) && Asked(Unadded::kSchedule) && !AddTyped(fields, step)) return step;
    const std::string unkept = UnkeptCharactersQuestion({fields.freeMemo});
    if (!unkept.empty() && !ask_(unkept, Tone::kWarning)) return step;
    DayRecord& rec = Day();
    rec.SetDay(date_.date, date_.weekday);
    rec.buttonName = backList_.Selected() ? *backList_.Selected() : std::string();
    rec.fontName = textList_.Selected() ? *textList_.Selected() : std::string();
    rec.memo = LfToCrLf(Utf8ToSjis(fields.freeMemo));
    step.done = WriteMonth(step);
    step.accepted = step.done;
    return step;
}

// Closing with a schedule typed but not added offers to add it; the dialog
// then stays open so that the user can save it. Schedules added or deleted,
// or the day's memo or colours changed, but not saved are offered for
// saving, as OK saves them.
EditorStep EditorSession::Close(const EditorFields& fields) {
    EditorStep step;
    if (ScheduleTyped(fields)) {
        if (Asked(Unadded::kSchedule)) {
            AddTyped(fields, step);
            return step;
        }
        scheduleTyped_ = false;
    }
    if (listUnsaved_ || DayTyped(fields)) {
        const Unadded what = listUnsaved_                        ? Unadded::kSchedules
                             : fields.freeMemo != freeMemoShown_ ? Unadded::kMemo
                                                                 : Unadded::kColors;
        if (Asked(what)) return Ok(fields);
    }
    step.done = true;
    return step;
}

// --- colours and the month page ---

void EditorSession::ChooseColor(ColorGroup group, int index) {
    ColorList& list = group == ColorGroup::Button ? backList_ : textList_;
    list.selected = index;
    (group == ColorGroup::Button ? backName_ : textName_) = list.Selected() ? *list.Selected() : std::string();
}

EditorStep EditorSession::TakeColors(const ColorTable& edited, const std::string& backName,
                                     const std::string& textName) {
    EditorStep step;
    // Another bar's colour edits since are kept, not undone.
    ColorTable table = edited;
    const std::string path = ColorFilePath(folder_);
    if (!WriteColorFile(table, colors_, path)) step.warnings.push_back(kColorWriteFailure + path);
    colors_ = table;
    configuredColors_ = table;
    backList_ = {ColorNames(colors_.buttonColors), -1};
    textList_ = {ColorNames(colors_.fontColors), -1};
    backList_.selected = FindListEntry(backList_.names, backName);
    textList_.selected = FindListEntry(textList_.names, textName);
    backName_ = backName;
    textName_ = textName;
    step.colorsShown = true;
    step.done = true;
    return step;
}

// The month as last written; the month file itself stays as it is. A month
// without a file is an empty page.
std::string EditorSession::MonthPage(const std::string& pageFolder, EditorStep& step) const {
    const std::string monthPath = MonthFilePath(folder_, MonthKey(MonthOf(date_.date)));
    MonthSchedule written;
    const MonthRead read = ReadMonthFile(folder_, MonthKey(MonthOf(date_.date)), written, holidays_);
    if (!read && read.state != MonthFileState::Missing) {
        step.warnings.push_back(kNoMonthFile + monthPath);
        return {};
    }
    const std::string html = MonthPageHtml(written, MonthOf(date_.date), colors_, holidays_);
    std::string page;
    const SaveResult saved = WriteMonthPage(pageFolder, MonthOf(date_.date), html, page);
    if (!saved) {
        step.warnings.push_back(kPageWriteFailure + saved.error);
        return {};
    }
    step.done = true;
    return page;
}

}  // namespace pebble
