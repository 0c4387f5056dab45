#include "ui/bar/calendar_bar.hpp"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>

#include "core/bar_logic/cell_look.hpp"
#include "core/bar_logic/day_tips.hpp"
#include "core/bar_logic/strip_layout.hpp"
#include "core/text/encoding.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"
#include "ui/bar/bar_font.hpp"
#include "ui/bar/color_button.hpp"

namespace pebble {

namespace {

constexpr int kTipDelayMs = 200;
constexpr int kTipMaxWidth = 250;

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
    if (control != nullptr) control->setGeometry(r.x, r.y, r.width, r.height);
}

}  // namespace

CCalendarBar::CCalendarBar(const Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    const WarningSink warn = [this](std::string_view text) {
        if (services_.messages != nullptr) services_.messages->Show(std::string(text), MessageIcon::Warning);
    };
    if (services_.clock != nullptr) ReadToday(*services_.clock, m_today, warn);
    m_shown.year = m_today.year;
    m_shown.month = m_today.month;
    m_shown.day = m_today.day;
    m_shown.firstWeekday = m_today.weekday;
    m_shown.monthKey = m_today.monthKey;
    m_shown.dayKey = m_today.dayKey;

    // Tips also while the bar is inactive, as a dock usually is.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

CColorButton* CCalendarBar::AddButton(int id, const QString& caption, int textKind, const QFont& font) {
    auto* button = new CColorButton(this);
    button->m_nTextKind = textKind;
    button->setText(caption);
    button->setFont(font);
    button->setStyle(tipStyle_);
    button->installEventFilter(this);
    if (id < kIdFirstWeekday) connect(button, &QAbstractButton::clicked, this, [this, id] { emit command(id); });
    controls_[id] = button;
    return button;
}

void CCalendarBar::Create() {
    window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    tipStyle_ = new QuickTipStyle;
    tipStyle_->setParent(this);
    m_mainFont = StripFont(9.0);
    m_colors.SetBuiltIns();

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

    SetUpMonth(m_shown);
    ShowMonth();
    BuildToolTips();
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

void CCalendarBar::LayoutCells(bool horizontal, int edge) {
    m_bHorizontal = horizontal;
    int screenWidth = 0;
    int screenHeight = 0;
    if (services_.metrics != nullptr) {
        // The metrics are device pixels; the layout is in the widget's own.
        const qreal ratio = devicePixelRatioF();
        screenWidth = static_cast<int>(services_.metrics->ScreenWidth() / ratio);
        screenHeight = static_cast<int>(services_.metrics->ScreenHeight() / ratio);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenWidth = screen->size().width();
        screenHeight = screen->size().height();
    }
    const StripLayout l = ComputeStripLayout(horizontal, edge, width(), height(), screenWidth, screenHeight);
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

void CCalendarBar::ShowMonth() {
    Label(kIdYearLabel)->setText(QString::number(m_shown.year));
    Label(kIdSlashLabel)->setText(QStringLiteral("/"));
    Label(kIdMonthLabel)->setText(QString::number(m_shown.month));
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        cell->m_nTextKind = m_shown.dayState[static_cast<std::size_t>(d - 1)];
        cell->setEnabled(d <= m_shown.Length());
    }
}

// Toggling the enabled state repaints every cell with its current fields and
// leaves the cells past the month's end disabled.
void CCalendarBar::RepaintCells() {
    for (int d = 1; d <= 31; ++d) {
        const bool inMonth = d <= m_shown.Length();
        for (CColorButton* cell : {Button(kIdFirstDay + d - 1), Button(kIdFirstWeekday + d - 1)}) {
            cell->setEnabled(!inMonth);
            cell->setEnabled(inMonth);
        }
    }
}

void CCalendarBar::ColorDayCells() {
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        if (d > m_shown.Length()) {
            cell->m_crBack = kDefaultFace;
            cell->m_crText = kDefaultText;
            continue;
        }
        const DayCellColors colors =
            DayCellColorsFor(m_colors, m_schedule.Find(DayKey(m_shown.year, m_shown.month, d)));
        cell->m_crBack = colors.back;
        cell->m_crText = colors.text;
        cell->m_bCustomText = colors.customText;
    }
}

void CCalendarBar::UpdateWeekdayCells() { ApplyWeekdayCells(8.0); }

void CCalendarBar::ApplyWeekdayCells(qreal points) {
    m_weekdayFont = StripFont(points);
    const auto looks = WeekdayCellLooks(m_shown, m_today, m_colors);
    for (int d = 1; d <= 31; ++d) {
        const WeekdayCellLook& look = looks[static_cast<std::size_t>(d - 1)];
        CColorButton* cell = Button(kIdFirstWeekday + d - 1);
        cell->m_crBack = look.back;
        cell->m_bPlain = look.plain;
        cell->m_nTextKind = look.textKind;
        cell->setText(Utf8(WeekdayName(m_shown.firstWeekday + d - 1)));
        cell->setFont(m_weekdayFont);
    }
}

// "\r\n" starts a new line.
void CCalendarBar::SetTip(QWidget* control, const QString& text) {
    control->setToolTip(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool CCalendarBar::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || control == nullptr || control->toolTip().isEmpty())
        return QWidget::eventFilter(watched, event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), WrapTip(control->toolTip()), control);
    return true;
}

void CCalendarBar::BuildToolTips() {
    SetTip(Button(kIdExit), QStringLiteral("アプリケーションの終了"));
    SetTip(Button(kIdHide), QStringLiteral("常に隠す"));
    SetTip(Button(kIdSettings), QStringLiteral("アプリケーションの設定"));
    SetTip(Button(kIdPrevious), QStringLiteral("前月に移動"));
    SetTip(Button(kIdThisMonth), QStringLiteral("今月に移動"));
    SetTip(Button(kIdNext), QStringLiteral("来月に移動"));

    const std::vector<DayTip> tips = MonthDayTips(m_shown, m_schedule);
    for (int d = 1; d <= 31; ++d) {
        CColorButton* cell = Button(kIdFirstDay + d - 1);
        const std::size_t i = static_cast<std::size_t>(d - 1);
        cell->m_bScheduleMark = i < tips.size() && tips[i].scheduleMark;
        cell->m_bMemoMark = i < tips.size() && tips[i].memoMark;
        // Disabled cells past the month's end must not keep an earlier month's tip.
        SetTip(cell, i < tips.size() ? Utf8(SjisToUtf8(tips[i].text)) : QString());
    }
}

void CCalendarBar::MonthCommand(int kind) {
    if (StepMonth(m_shown, m_today, kind)) ShowMonth();
    months_.Read(m_shown.monthKey, m_schedule);
    BuildToolTips();
    UpdateWeekdayCells();
    ColorDayCells();
    RepaintCells();
}

// A right click on the background asks whether to quit; the answer is
// posted, so the frame closes after this event has finished.
void CCalendarBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && services_.messages != nullptr &&
        services_.messages->Show("終了しますか？", MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        QMetaObject::invokeMethod(this, [this] { emit command(kIdAppExit); }, Qt::QueuedConnection);
    }
    QWidget::mousePressEvent(event);
}

// A double click on the background does nothing (not even a second press).
void CCalendarBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace pebble
