#include "ui/bar/calendar_bar.hpp"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTextLayout>
#include <QToolTip>

#include <optional>

#include "core/bar_logic/cell_look.hpp"
#include "core/bar_logic/day_tips.hpp"
#include "core/bar_logic/strip_layout.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"
#include "ui/bar/bar_font.hpp"
#include "ui/bar/color_button.hpp"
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
    DateInfo today;
    const WarningSink warn = [&services](std::string_view text) {
        services.messages.Show(std::string(text), MessageIcon::Warning);
    };
    ReadToday(services.clock, today, warn, holidays);
    return today;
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
    // The keyboard goes to the strip, never first to "X", so a key pressed
    // right after start does nothing.
    setFocusPolicy(Qt::StrongFocus);
}

CColorButton* CCalendarBar::AddButton(int id, const QString& caption, int textKind, const QFont& font) {
    auto* button = new CColorButton(this);
    button->m_nTextKind = textKind;
    button->setText(caption);
    button->setFont(font);
    button->setStyle(tipStyle_);
    button->installEventFilter(this);
    button->setFocusPolicy(Qt::ClickFocus);
    if (id < kIdFirstWeekday) connect(button, &QAbstractButton::clicked, this, [this, id] { emit command(id); });
    controls_[id] = button;
    return button;
}

void CCalendarBar::Create() {
    window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    tipStyle_ = new QuickTipStyle;
    tipStyle_->setParent(this);
    setStyleSheet(QString::fromLatin1(kTipStyleSheet));
    m_mainFont = StripFont(9.0);
    m_model.SetBuiltInColors();

    const int labelIds[] = {kIdYearLabel, kIdSlashLabel, kIdMonthLabel};
    for (const int id : labelIds) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(m_mainFont);
        label->setStyle(tipStyle_);
        controls_[id] = label;
    }

    AddButton(kIdExit, QStringLiteral("X"), 99, m_mainFont);
    AddButton(kIdHide, QStringLiteral("隠す"), 99, m_mainFont);
    for (int d = 1; d <= 31; ++d) AddButton(kIdFirstDay + d - 1, QString::number(d), 0, m_mainFont);
    ColorDayCells();
    AddButton(kIdPrevious, QStringLiteral("←"), 99, m_mainFont);
    AddButton(kIdThisMonth, QStringLiteral("↑"), 99, m_mainFont);
    AddButton(kIdNext, QStringLiteral("→"), 99, m_mainFont);
    AddButton(kIdSettings, QStringLiteral("設定"), 99, m_mainFont);

    ShowMonth();
    SetButtonTips();
    MarkDayCells();
    for (int d = 1; d <= 31; ++d) AddButton(kIdFirstWeekday + d - 1, QString(), 0, QFont());
    ApplyWeekdayCells(7.6);
    RepaintCells();
}

CColorButton* CCalendarBar::Button(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : qobject_cast<CColorButton*>(it->second);
}

QLabel* CCalendarBar::Label(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : qobject_cast<QLabel*>(it->second);
}

void CCalendarBar::LayoutCells(bool horizontal, Edge edge) {
    m_bHorizontal = horizontal;
    edge_ = edge;
    // The metrics are device pixels; the layout is in the widget's own.
    const qreal ratio = devicePixelRatioF();
    const int screenWidth = static_cast<int>(services_.metrics.ScreenWidth() / ratio);
    const int screenHeight = static_cast<int>(services_.metrics.ScreenHeight() / ratio);
    const QSize client = contentsRect().size();
    const StripLayout l =
        ComputeStripLayout(horizontal, edge, client.width(), client.height(), screenWidth, screenHeight);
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
    FitYearLabel();
}

// A column is narrower than a four-digit year in the bar's font: the label
// takes the whole width and the font shrinks until the year fits.
void CCalendarBar::FitYearLabel() {
    QLabel* year = Label(kIdYearLabel);
    if (year == nullptr) return;
    QFont font = m_mainFont;
    if (!m_bHorizontal) {
        year->setGeometry(contentsRect().left(), year->y(), contentsRect().width(), year->height());
        while (font.pointSizeF() > 4 && QFontMetrics(font).horizontalAdvance(year->text()) > year->width())
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    year->setFont(font);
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
    Label(kIdYearLabel)->setText(QString::number(shown.year));
    FitYearLabel();
    Label(kIdSlashLabel)->setText(QStringLiteral("/"));
    Label(kIdMonthLabel)->setText(QString::number(shown.month));
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        cell->m_nTextKind = shown.dayState[static_cast<std::size_t>(d - 1)];
        cell->setEnabled(d <= shown.Length());
    }
}

// Toggling the enabled state repaints every cell with its current fields and
// leaves the cells past the month's end disabled.
void CCalendarBar::RepaintCells() {
    const MonthCalendar& shown = m_model.Shown();
    for (int d = 1; d <= 31; ++d) {
        const bool inMonth = d <= shown.Length();
        for (CColorButton* cell : {Button(kIdFirstDay + d - 1), Button(kIdFirstWeekday + d - 1)}) {
            cell->setEnabled(!inMonth);
            cell->setEnabled(inMonth);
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

void CCalendarBar::UpdateWeekdayCells() { ApplyWeekdayCells(8.0); }

void CCalendarBar::ApplyWeekdayCells(qreal points) {
    m_weekdayFont = StripFont(points);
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
        if (!m_model.NotRead().empty() && d <= m_model.Shown().Length()) return Utf8(m_model.NotRead());
        const std::optional<DayTip> tip = ShownDayTip(m_model.Shown(), m_model.Schedule(), d);
        return tip ? FromSjis(tip->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString();
    }
    return control->toolTip();
}

bool CCalendarBar::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || control == nullptr) return QWidget::eventFilter(watched, event);
    const QString text = TipText(control);
    if (text.isEmpty()) return QWidget::eventFilter(watched, event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), WrapTip(text), control);
    return true;
}

void CCalendarBar::SetButtonTips() {
    SetTip(Button(kIdExit), QStringLiteral("アプリケーションの終了"));
    SetTip(Button(kIdHide), QStringLiteral("常に隠す"));
    SetTip(Button(kIdSettings), QStringLiteral("アプリケーションの設定"));
    SetTip(Button(kIdPrevious), QStringLiteral("前月に移動"));
    SetTip(Button(kIdThisMonth), QStringLiteral("今月に移動"));
    SetTip(Button(kIdNext), QStringLiteral("来月に移動"));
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
    QPalette own;  // only the roles set here; the rest follows the strip
    if (notRead) own.setColor(QPalette::WindowText, Qt::red);
    month->setPalette(own);
}

void CCalendarBar::ReadShownMonth() {
    const std::string& key = m_model.Shown().monthKey;
    MonthSchedule schedule;
    const MonthRead read = months_.Read(services_.dataFolder, key, schedule, m_model.Holidays());
    const std::string path = MonthFilePath(services_.dataFolder, key);
    m_model.SetRead(std::move(schedule), read, path);
    const std::string notice = MonthReadNotice(read, path);
    if (notice.empty() || !told_.insert(path).second) return;
    services_.messages.Show(notice, MessageIcon::Warning);
}

void CCalendarBar::MonthCommand(int kind) {
    if (m_model.StepMonth(kind)) ShowMonth();
    ReadShownMonth();
    Redraw();
}

void CCalendarBar::TakeColors(const ColorTable& colors) {
    m_model.MergeColors(colors);
    ColorDayCells();
    RepaintCells();
}

void CCalendarBar::TakeEditorResult(const ColorTable& colors, const DateInfo& date, MonthSchedule schedule) {
    m_model.MergeColors(colors);
    m_model.ShowMonthOf(date.year, date.month, date.day);
    m_model.SetSchedule(std::move(schedule));
    ShowMonth();
    Redraw();
}

// After a change of month or data, in this order.
void CCalendarBar::Redraw() {
    MarkDayCells();
    UpdateWeekdayCells();
    ColorDayCells();
    RepaintCells();
}

// A right click on the background asks whether to quit; the answer is
// posted, so the frame closes after this event has finished.
void CCalendarBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton &&
        services_.messages.Show("終了しますか？", MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        QMetaObject::invokeMethod(
            this, [this] { emit command(kIdAppExit); }, Qt::QueuedConnection);
    }
    QWidget::mousePressEvent(event);
}

// A double click on the background does nothing (not even a second press).
void CCalendarBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace pebble
