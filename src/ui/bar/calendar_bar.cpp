#include "ui/bar/calendar_bar.hpp"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/bar_logic/cell_look.hpp"
#include "core/bar_logic/day_speech.hpp"
#include "core/bar_logic/day_tips.hpp"
#include "core/bar_logic/strip_layout.hpp"
#include "core/calendar/clock.hpp"
#include "core/calendar/lunisolar.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"
#include "ui/bar/bar_font.hpp"
#include "ui/bar/color_button.hpp"
#include "ui/bar/strip_accessible.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

namespace {

constexpr int kTipDelayMs = 200;
constexpr int kTipMaxWidth = 250;
constexpr int kBorder = 1;  // the strip's own thin frame inside the bar's
// Tip margins: left 15, top 8, right 12, bottom 8.
constexpr const char* kTipStyleSheet = "QToolTip { padding: 8px 12px 8px 15px; }";

// Tips come up quickly; the wake-up delay is read from the hovered widget's style.
class QuickTipStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kTipDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Longer lines wrap at kTipMaxWidth pixels. Laying out text is costly, so
// this runs when a tip is shown, not for every cell at each month change.
QString WrapTip(const QString& text) {
    const QFont font = QToolTip::font();
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kTipMaxWidth);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Place(QWidget* control, const CellRect& r) {
    if (control != nullptr) control->setGeometry(kBorder + r.x, kBorder + r.y, r.width, r.height);
}

}  // namespace

namespace {

// Today from the clock, with its warning.
DateInfo TodayFrom(const Services& services, const HolidayCalendar& holidays) {
    const WarningSink warn = [&services](std::string_view text) {
        services.messages.Show(std::string(text), MessageIcon::Warning);
    };
    const std::optional<Date> today = ReadToday(services.clock, warn);
    return today ? holidays.Describe(*today) : DateInfo{};
}

}  // namespace

// The month is set up before any cell is coloured: a leap day needs its colour.
CCalendarBar::CCalendarBar(const Services& services, const HolidayCalendar& holidays, QWidget* parent)
    : QWidget(parent), services_(services), m_model(TodayFrom(services, holidays), holidays) {
    // Tips also while the bar is inactive, as a dock usually is.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    // The keyboard goes to the strip's day (today's), never first to "X",
    // so a key pressed right after start cannot end the bar.
    setFocusPolicy(Qt::StrongFocus);
    focusDay_ = Number(m_model.Today().date.day());
    QAccessible::installFactory(StripAccessibleFactory);
    QAccessible::installActivationObserver(this);
}

CCalendarBar::~CCalendarBar() { QAccessible::removeActivationObserver(this); }

// A screen reader started: the names it reads are those of the month shown now.
void CCalendarBar::accessibilityActiveChanged(bool active) {
    if (!active) return;
    speaking_ = true;
    SpeakCells();
}

// While assistive technology is active the names are already current.
void CCalendarBar::StartSpeaking() {
    if (speaking_) return;
    speaking_ = true;
    if (!QAccessible::isActive()) SpeakCells();
}

CColorButton* CCalendarBar::AddButton(int id, const QString& caption, const QFont& font) {
    auto* button = new CColorButton(this);
    button->setText(caption);
    button->setFont(font);
    button->setStyle(tipStyle_);
    button->installEventFilter(this);
    // A weekday cell is half of its day, which takes the keyboard for both.
    button->setFocusPolicy(id < kIdFirstWeekday ? Qt::StrongFocus : Qt::NoFocus);
    if (id < kIdFirstWeekday) connect(button, &QAbstractButton::clicked, this, [this, id] { emit command(id); });
    controls_[id] = button;
    return button;
}

void CCalendarBar::Create() {
    window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    tipStyle_ = new QuickTipStyle;
    tipStyle_->setParent(this);
    setStyleSheet(QString::fromLatin1(kTipStyleSheet));
    m_mainFont = StripFont(points_);
    m_model.SetBuiltInColors();

    const int labelIds[] = {kIdYearLabel, kIdSlashLabel, kIdMonthLabel};
    for (const int id : labelIds) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(m_mainFont);
        label->setStyle(tipStyle_);
        controls_[id] = label;
    }

    AddButton(kIdExit, QStringLiteral("X"), m_mainFont);
    AddButton(kIdHide, QStringLiteral("隠す"), m_mainFont);
    for (int d = 1; d <= 31; ++d) AddButton(kIdFirstDay + d - 1, QString::number(d), m_mainFont);
    ColorDayCells();
    AddButton(kIdPrevious, QStringLiteral("←"), m_mainFont);
    AddButton(kIdThisMonth, QStringLiteral("↑"), m_mainFont);
    AddButton(kIdNext, QStringLiteral("→"), m_mainFont);
    AddButton(kIdSettings, QStringLiteral("設定"), m_mainFont);

    ShowMonth();
    SetButtonTips();
    MarkDayCells();
    for (int d = 1; d <= 31; ++d) AddButton(kIdFirstWeekday + d - 1, QString(), QFont());
    ApplyWeekdayCells(7.6);
    RepaintCells();
    SpeakCells();
    SetFocusDay(focusDay_);
}

CColorButton* CCalendarBar::Button(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : qobject_cast<CColorButton*>(it->second);
}

QLabel* CCalendarBar::Label(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : qobject_cast<QLabel*>(it->second);
}

namespace {

constexpr qreal kBarPoints = 9.0;       // the bar's own size
constexpr qreal kSmallestPoints = 5.0;  // with the classic cell edges
// With thin edges, on the smallest screens at a high scale (where 4 points
// are still some 11 device pixels).
constexpr qreal kSmallestThinPoints = 4.0;
constexpr qreal kPointStep = 0.5;
constexpr qreal kWeekdayPoints = 8.0;  // the weekday cells' size beside the bar's 9

// Whole pixels, rounded up: text drawn at a device pixel ratio above 1 may
// take a fraction of a logical pixel more than the rounded advance.
int Up(qreal pixels) { return static_cast<int>(std::ceil(pixels)); }

TextExtent Extent(const QFontMetricsF& fm, const QString& text) {
    return {Up(fm.horizontalAdvance(text)), Up(fm.height())};
}

// The widest of `texts` in `fm`, with the font's line height.
TextExtent Widest(const QFontMetricsF& fm, std::initializer_list<const char*> texts) {
    TextExtent widest{0, Up(fm.height())};
    for (const char* text : texts) widest.width = std::max(widest.width, Extent(fm, QString::fromUtf8(text)).width);
    return widest;
}

// Numbers as wide as their widest digits can make them.
TextExtent Digits(const QFontMetricsF& fm, int count) {
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    return {Up(count * digit), Up(fm.height())};
}

}  // namespace

StripTexts MeasureStripTexts(qreal points) {
    const QFontMetricsF main(StripFont(points));
    const QFontMetricsF weekday(StripFont(points * kWeekdayPoints / kBarPoints));
    StripTexts t;
    t.dayNumber = Digits(main, 2);
    t.weekday = Widest(weekday, {"日", "月", "火", "水", "木", "金", "土"});
    t.year = Digits(main, 4);
    t.slash = Extent(main, QStringLiteral("/"));
    t.month = Digits(main, 2);
    t.arrow = Widest(main, {"←", "↑", "→"});
    t.button = Widest(main, {"設定", "隠す", "X"});
    return t;
}

StripLayout CCalendarBar::LayoutAt(const StripTexts& texts, bool horizontal, Edge edge, QSize client) const {
    // The caps are device pixels; the layout is in the widget's own.
    const qreal ratio = devicePixelRatioF();
    return ComputeStripLayout(horizontal, edge, client.width(), client.height(),
                              static_cast<int>(services_.metrics.ScreenWidth() / ratio),
                              static_cast<int>(services_.metrics.ScreenHeight() / ratio), texts);
}

// From the bar's own size down: the first at which every text fits a strip
// `length` long and `across` thick (by default as thick as its texts need),
// with the classic cell edges, else with thin ones.
CCalendarBar::StripFit CCalendarBar::Fit(bool horizontal, Edge edge, int length, std::optional<int> across) const {
    for (const int cellEdge : {kCellEdge, kThinCellEdge}) {
        const qreal smallest = cellEdge == kCellEdge ? kSmallestPoints : kSmallestThinPoints;
        for (qreal points = kBarPoints; points >= smallest; points -= kPointStep) {
            StripTexts texts = MeasureStripTexts(points);
            texts.cellEdge = cellEdge;
            const int thickness = across.value_or(StripThickness(horizontal, texts));
            const QSize client = horizontal ? QSize(length, thickness) : QSize(thickness, length);
            if (LayoutFits(LayoutAt(texts, horizontal, edge, client), texts, client.width(), client.height()))
                return {points, texts};
        }
    }
    StripTexts smallest = MeasureStripTexts(kSmallestThinPoints);
    smallest.cellEdge = kThinCellEdge;
    return {kSmallestThinPoints, smallest, false};
}

int CCalendarBar::Thickness(bool horizontal, Edge edge, int length) const {
    const int border = 2 * kBorder;
    return StripThickness(horizontal, Fit(horizontal, edge, length - border, std::nullopt).texts) + border;
}

void CCalendarBar::LayoutCells(bool horizontal, Edge edge) {
    m_bHorizontal = horizontal;
    edge_ = edge;
    const QSize client = contentsRect().size();
    const int length = horizontal ? client.width() : client.height();
    StripFit fit = Fit(horizontal, edge, length, horizontal ? client.height() : client.width());
    // A strip thinner than any size needs (squeezed, or not docked yet): the
    // size its length allows.
    if (!fit.fits) fit = Fit(horizontal, edge, length, std::nullopt);
    ApplyFonts(fit);
    const StripLayout l = LayoutAt(fit.texts, horizontal, edge, client);
    for (int d = 1; d <= 31; ++d) {
        Place(Button(kIdFirstDay + d - 1), l.dayCells[static_cast<std::size_t>(d - 1)]);
        Place(Button(kIdFirstWeekday + d - 1), l.weekdayCells[static_cast<std::size_t>(d - 1)]);
    }
    Place(Button(kIdPrevious), l.previous);
    Place(Button(kIdThisMonth), l.current);
    Place(Button(kIdNext), l.next);
    Place(Button(kIdSettings), l.settings);
    Place(Button(kIdHide), l.hide);
    Place(Button(kIdExit), l.exit);
    Place(Label(kIdYearLabel), l.year);
    Place(Label(kIdSlashLabel), l.slash);
    Place(Label(kIdMonthLabel), l.month);
}

// The labels and buttons in the main font, the weekday cells in theirs;
// every cell with the chosen edge.
void CCalendarBar::ApplyFonts(const StripFit& fit) {
    const qreal points = fit.points;
    for (CColorButton* cell : findChildren<CColorButton*>(Qt::FindDirectChildrenOnly))
        cell->SetEdgeWidth(fit.texts.cellEdge);
    if (points == points_) return;
    points_ = points;
    m_mainFont = StripFont(points);
    for (const auto& [id, control] : controls_) {
        if (id < kIdFirstWeekday) control->setFont(m_mainFont);
    }
    m_weekdayFont = StripFont(weekdayPoints_ * points / kBarPoints);
    for (int d = 1; d <= 31; ++d) {
        if (CColorButton* cell = Button(kIdFirstWeekday + d - 1)) cell->setFont(m_weekdayFont);
    }
}

void CCalendarBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (edge_) LayoutCells(m_bHorizontal, *edge_);
}

void CCalendarBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CCalendarBar::Load(ColorTable colors, MonthSchedule schedule) {
    m_model.SetColors(std::move(colors));
    m_model.SetSchedule(std::move(schedule));
}

void CCalendarBar::ShowMonth() {
    const MonthCalendar& shown = m_model.Shown();
    // Before the days past the new month's end are disabled, which would
    // push the focus on to some other control.
    SetFocusDay(std::min(focusDay_, shown.Length()));
    Label(kIdYearLabel)->setText(QString::number(Number(shown.month.year())));
    Label(kIdSlashLabel)->setText(QStringLiteral("/"));
    Label(kIdMonthLabel)->setText(QString::number(Number(shown.month.month())));
    // Only the shown month's almanac, and only when the cells show it.
    const AlmanacMonth almanac = showRokuyo_ ? AlmanacMonthOf(shown.month) : AlmanacMonth{};
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        cell->m_nTextKind = shown.StateOf(d);
        cell->setEnabled(d <= shown.Length());
        cell->subCaption =
            d <= almanac.length ? Utf8(RokuyoName(almanac.days[static_cast<std::size_t>(d - 1)].rokuyo)) : QString();
    }
}

void CCalendarBar::SetRokuyo(bool on) {
    if (showRokuyo_ == on) return;
    showRokuyo_ = on;
    ShowMonth();
    RepaintCells();
}

// Every cell is repainted with its current fields; the cells past the
// month's end are left disabled. (Toggling the enabled state would take the
// keyboard's focus off its day.)
void CCalendarBar::RepaintCells() {
    const MonthCalendar& shown = m_model.Shown();
    for (int d = 1; d <= 31; ++d) {
        const bool inMonth = d <= shown.Length();
        for (CColorButton* cell : {Button(kIdFirstDay + d - 1), Button(kIdFirstWeekday + d - 1)}) {
            cell->setEnabled(inMonth);
            cell->update();
        }
    }
}

void CCalendarBar::ColorDayCells() {
    const MonthCalendar& shown = m_model.Shown();
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        if (d > shown.Length()) {
            cell->m_crBack = kDefaultFace;
            cell->m_crText = kDefaultText;
            continue;
        }
        const DayCellColors colors = m_model.DayColors(d);
        cell->m_crBack = colors.back;
        cell->m_crText = colors.text;
        cell->m_bCustomText = colors.customText;
    }
}

void CCalendarBar::UpdateWeekdayCells() { ApplyWeekdayCells(kWeekdayPoints); }

void CCalendarBar::ApplyWeekdayCells(qreal points) {
    weekdayPoints_ = points;
    m_weekdayFont = StripFont(points * points_ / kBarPoints);
    const MonthCalendar& shown = m_model.Shown();
    const auto looks = WeekdayCellLooks(shown, m_model.Today(), m_model.Colors());
    for (int d = 1; d <= 31; ++d) {
        const WeekdayCellLook& look = looks[static_cast<std::size_t>(d - 1)];
        CColorButton* cell = Button(kIdFirstWeekday + d - 1);
        cell->m_crBack = look.back;
        cell->m_bPlain = look.plain;
        cell->m_nTextKind = look.textKind;
        cell->setText(Utf8(WeekdayName(WeekdayAfter(shown.firstWeekday, d - 1))));
        cell->setFont(m_weekdayFont);
    }
}

// "\r\n" starts a new line.
void CCalendarBar::SetTip(QWidget* control, const QString& text) {
    control->setToolTip(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString CCalendarBar::TipText(const QWidget* control) const {
    for (int d = 1; d <= 31; ++d) {
        if (control != Button(kIdFirstDay + d - 1)) continue;
        QString text;
        if (!m_model.NotRead().empty() && d <= m_model.Shown().Length()) {
            text = Utf8(m_model.NotRead());
        } else if (const std::optional<DayTip> tip =
                       ShownDayTip(m_model.Shown(), m_model.Schedule(), d, m_model.Holidays())) {
            text = FromSjis(tip->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        }
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !dayTipNote_.isEmpty()) text += QLatin1Char('\n');
        text += dayTipNote_;
        return text;
    }
    return control->toolTip();
}

bool CCalendarBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event))) return true;
    // A day clicked, or reached by Tab, becomes the keyboard's day.
    if (event->type() == QEvent::FocusIn && DayOfCell(watched) != 0) SetFocusDay(DayOfCell(watched));
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || control == nullptr) return QWidget::eventFilter(watched, event);
    const QString text = TipText(control);
    if (text.isEmpty()) return QWidget::eventFilter(watched, event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), WrapTip(text), control);
    return true;
}

// The symbols are named for what they do.
void CCalendarBar::SetButtonTips() {
    SetTip(Button(kIdExit), QStringLiteral("アプリケーションの終了"));
    ShowAutoHide(false);
    SetTip(Button(kIdSettings), QStringLiteral("アプリケーションの設定"));
    SetTip(Button(kIdPrevious), QStringLiteral("前月に移動"));
    SetTip(Button(kIdThisMonth), QStringLiteral("今月に移動"));
    SetTip(Button(kIdNext), QStringLiteral("来月に移動"));
    Button(kIdExit)->setAccessibleName(QStringLiteral("終了"));
    Button(kIdSettings)->setAccessibleName(QStringLiteral("設定"));
    Button(kIdPrevious)->setAccessibleName(QStringLiteral("前の月"));
    Button(kIdThisMonth)->setAccessibleName(QStringLiteral("今月"));
    Button(kIdNext)->setAccessibleName(QStringLiteral("次の月"));
}

// A changed name is announced by the widget itself (a name-changed event),
// so a screen reader hears the new month on the day the keyboard is on.
void CCalendarBar::SpeakCells() {
    if ((!speaking_ && !QAccessible::isActive()) || Label(kIdYearLabel) == nullptr) return;
    const MonthCalendar& shown = m_model.Shown();
    // A month not read says so, not that its days are free.
    const QString notRead = Utf8(m_model.NotRead());
    Label(kIdYearLabel)->setAccessibleName(FromSjis(MonthSpeech(shown.month)));
    Label(kIdYearLabel)->setAccessibleDescription(notRead);
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        const std::optional<DaySpeech> speech =
            ShownDaySpeech(shown, m_model.Schedule(), m_model.Holidays(), m_model.Today(), d);
        cell->setAccessibleName(speech ? FromSjis(speech->name) : QString::number(d));
        cell->setAccessibleDescription(!speech             ? QString()
                                       : notRead.isEmpty() ? FromSjis(speech->description)
                                                           : notRead);
    }
}

std::vector<QWidget*> CCalendarBar::SpokenControls() const {
    std::vector<QWidget*> controls{Label(kIdYearLabel)};
    for (int d = 1; d <= m_model.Shown().Length(); ++d) controls.push_back(Button(kIdFirstDay + d - 1));
    for (const int id : {kIdPrevious, kIdThisMonth, kIdNext, kIdSettings, kIdHide, kIdExit})
        controls.push_back(Button(id));
    return controls;
}

int CCalendarBar::DayOfCell(const QObject* control) const {
    if (control == nullptr) return 0;
    for (int d = 1; d <= 31; ++d)
        if (control == Button(kIdFirstDay + d - 1)) return d;
    return 0;
}

void CCalendarBar::SetFocusDay(int day) {
    focusDay_ = std::clamp(day, 1, std::max(1, m_model.Shown().Length()));
    CColorButton* cell = Button(kIdFirstDay + focusDay_ - 1);
    if (cell == nullptr) return;
    setFocusProxy(cell);
    if (DayOfCell(QApplication::focusWidget()) != 0) cell->setFocus(Qt::OtherFocusReason);
}

void CCalendarBar::MoveFocus(FocusMove move) {
    const FocusStep step = StepFocus(focusDay_, m_model.Shown().Length(), move);
    if (step.monthStep != MonthStep::kShown && !MonthCommand(step.monthStep)) return;
    SetFocusDay(LandingDay(step.day, m_model.Shown().Length()));
    Button(kIdFirstDay + focusDay_ - 1)->setFocus(Qt::OtherFocusReason);
}

// The keyboard's day, then the buttons in their order on the bar.
bool CCalendarBar::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> stops{Button(kIdFirstDay + focusDay_ - 1),
                                      Button(kIdPrevious),
                                      Button(kIdThisMonth),
                                      Button(kIdNext),
                                      Button(kIdSettings),
                                      Button(kIdHide),
                                      Button(kIdExit)};
    if (stops.front() == nullptr) return QWidget::focusNextPrevChild(next);
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t from = at == stops.end() ? 0 : at - stops.begin();
    const std::ptrdiff_t to = (from + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Keys of the strip, wherever in it the focus is. Space presses the focused
// cell or button as a button does by itself.
bool CCalendarBar::HandleKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        AskToQuit();
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    const int back = m_bHorizontal ? Qt::Key_Left : Qt::Key_Up;
    const int forward = m_bHorizontal ? Qt::Key_Right : Qt::Key_Down;
    QWidget* focus = QApplication::focusWidget();
    const bool onDay = DayOfCell(focus) != 0 || focus == this;
    if (onDay && key.key() == back) {
        MoveFocus(FocusMove::kBack);
    } else if (onDay && key.key() == forward) {
        MoveFocus(FocusMove::kForward);
    } else if (onDay && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Left ||
                         key.key() == Qt::Key_Right)) {
        // Across the strip there is nowhere to go (a button would take the
        // arrow as a Tab).
    } else if (key.key() == Qt::Key_Home) {
        MoveFocus(FocusMove::kFirst);
    } else if (key.key() == Qt::Key_End) {
        MoveFocus(FocusMove::kLast);
    } else if (key.key() == Qt::Key_PageUp) {
        MoveFocus(FocusMove::kMonthBack);
    } else if (key.key() == Qt::Key_PageDown) {
        MoveFocus(FocusMove::kMonthForward);
    } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        if (onDay) {
            emit command(kIdFirstDay + focusDay_ - 1);
        } else if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->parent() == this) {
            button->click();
        }
    } else {
        return false;
    }
    return true;
}

void CCalendarBar::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

void CCalendarBar::ReclaimKeyboard() {
    QWidget* focus = window()->focusWidget();
    if (focus == nullptr || !isAncestorOf(focus)) Button(kIdFirstDay + focusDay_ - 1)->setFocus(Qt::OtherFocusReason);
    window()->activateWindow();
}

// The button looks pressed while auto-hide is on; its tip says what a click does.
void CCalendarBar::ShowAutoHide(bool on) {
    CColorButton* hide = Button(kIdHide);
    if (hide->m_bLatched == on && !hide->toolTip().isEmpty()) return;
    hide->m_bLatched = on;
    const QString action = on ? QStringLiteral("常に表示する") : QStringLiteral("常に隠す");
    SetTip(hide, action);
    hide->setAccessibleName(action);
    hide->update();
}

// The day tips' texts are built only when one is shown (TipText): most
// months are flipped through without a tip.
void CCalendarBar::MarkDayCells() {
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        const DayMarks marks = MarksOf(ShownRecord(m_model.Shown(), m_model.Schedule(), d));
        cell->m_bScheduleMark = marks.schedule;
        cell->m_bMemoMark = marks.memo;
    }
    // A month not read says so on its number, in red, with the file and the reason.
    QLabel* month = Label(kIdMonthLabel);
    const bool notRead = !m_model.NotRead().empty();
    month->setToolTip(notRead ? Utf8(m_model.NotRead()) : QString());
    // A sheet, not a palette: the strip's own sheet would paint over a palette.
    month->setStyleSheet(notRead ? QStringLiteral("color: red;") : QString());
}

void CCalendarBar::ReadShownMonth() {
    const std::string key = MonthKey(m_model.Shown().month);
    MonthSchedule schedule;
    const MonthRead read = months_.Read(services_.dataFolder, key, schedule, m_model.Holidays());
    const std::string path = MonthFilePath(services_.dataFolder, key);
    m_model.SetRead(std::move(schedule), read, path);
    const std::string notice = MonthReadNotice(read, path);
    if (notice.empty() || !told_.insert(path).second) return;
    services_.messages.Show(notice, MessageIcon::Warning);
}

bool CCalendarBar::MonthCommand(MonthStep step) {
    const bool moved = m_model.StepMonth(step);
    if (moved && step == MonthStep::kTodays) focusDay_ = Number(m_model.Today().date.day());
    // Also when the month stays: it may have been set up under other rules.
    ShowMonth();
    ReadShownMonth();
    Redraw();
    return moved;
}

void CCalendarBar::TakeColors(const ColorTable& colors) {
    m_model.ReplaceColors(colors);
    ColorDayCells();
    RepaintCells();
}

void CCalendarBar::TakeEditorResult(const ColorTable& colors, const DateInfo& date, MonthSchedule schedule) {
    m_model.MergeColors(colors);
    m_model.ShowMonth(MonthOf(date.date));
    m_model.SetSchedule(std::move(schedule));
    focusDay_ = Number(date.date.day());
    ShowMonth();
    Redraw();
}

// After a change of month or data, in this order.
void CCalendarBar::Redraw() {
    MarkDayCells();
    UpdateWeekdayCells();
    ColorDayCells();
    RepaintCells();
    SpeakCells();
}

// A right click on the background asks whether to quit; the answer is
// posted, so the frame closes after this event has finished.
void CCalendarBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) AskToQuit();
    QWidget::mousePressEvent(event);
}

// The right click's question, also for the menu key and Shift+F10.
void CCalendarBar::AskToQuit() {
    if (services_.messages.Show("終了しますか？", MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        QMetaObject::invokeMethod(
            this, [this] { emit command(kIdAppExit); }, Qt::QueuedConnection);
        return;
    }
    ReclaimKeyboard();
}

// A double click on the background does nothing (not even a second press).
void CCalendarBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace pebble
