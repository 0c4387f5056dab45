/*
 * The docking page: four push-like arrows choose the edge, a check box sets login autostart and a
 * drop-down picks the monitor. OnInitDialog presses the arrow of m_nPosition and records that edge
 * as the initial one. It then fills the monitor list from m_monitors and reads whether the
 * autostart entry exists. Choose keeps one arrow pressed. OnOK reads the monitor back and writes
 * or removes the autostart entry only when the box changed. The caller sets m_nPosition,
 * m_strMonitor and m_monitors before the page is first shown.
 */
#include "ui/settings/edge_page.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/data/autostart.hpp"
#include "platform/message_box.hpp"

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {kStaticId, Label, "ドッキングするエッジを指定してください", {6, 12, 114, 8}},
    {CPPageConfig01::kUp, PushLikeCheckBox, "↑", {42, 30, 30, 17}},
    {CPPageConfig01::kLeft, PushLikeCheckBox, "←", {12, 47, 30, 17}},
    {CPPageConfig01::kRight, PushLikeCheckBox, "→", {72, 47, 30, 17}},
    {CPPageConfig01::kDown, PushLikeCheckBox, "↓", {42, 65, 30, 17}},
    {CPPageConfig01::kAutostart, CheckBox, "ログイン時に起動する", {6, 89, 115, 10}},
    {kStaticId, Label, "ドッキングするモニター", {6, 106, 115, 8}},
    {CPPageConfig01::kMonitor, DropDownList, "", {6, 117, 115, 80}},
    {CPPageConfig01::kMonitorNote,
     Label,
     "モニターの間のエッジでは場所を確保せず、ウィンドウに重ねて表示します",
     {6, 134, 115, 18}},
};
// The arrows are named for the edges they stand for.
constexpr ItemName kNames[] = {{CPPageConfig01::kUp, "上"},
                               {CPPageConfig01::kLeft, "左"},
                               {CPPageConfig01::kRight, "右"},
                               {CPPageConfig01::kDown, "下"},
                               {CPPageConfig01::kMonitor, "ドッキングするモニター"}};
const DialogTemplate kTemplate{"ドッキング", "MS UI Gothic", 9, 127, 156, kItems, kNames};

// Label of the entry whose data is an empty name, standing for the primary monitor.
constexpr const char* kPrimaryMonitor = "プライマリモニター";
// Appended in brackets to a chosen monitor's name when that monitor is absent from m_monitors.
constexpr const char* kMonitorGone = "接続されていません";

constexpr const char* kAutostartFailure = "ログイン時の起動を設定できません";

// Maps an arrow's id to its edge; both OnInitDialog and Choose walk this table.
struct EdgeButton {
    int id;
    Edge edge;
};
// Each edge and id appears once, so Choose assigns m_nPosition at most once per click.
constexpr EdgeButton kButtons[] = {{CPPageConfig01::kUp, Edge::kTop},
                                   {CPPageConfig01::kRight, Edge::kRight},
                                   {CPPageConfig01::kLeft, Edge::kLeft},
                                   {CPPageConfig01::kDown, Edge::kBottom}};
}  // namespace

CPPageConfig01::CPPageConfig01(MessageBox& messages) : SheetPage(kTemplate), messages_(messages) {}

void CPPageConfig01::OnInitDialog() {
    for (const EdgeButton& b : kButtons) {
        auto* button = Controls().Get<QPushButton>(b.id);
        // If m_nPosition matches no entry, every arrow starts out released.
        button->setChecked(b.edge == m_nPosition);
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { Choose(id); });
    }
    // Recorded before any click, so PositionChanged compares against the caller's value.
    m_nInitialPosition = m_nPosition;
    FillMonitors();
    // Kept in a member so OnOK writes the same entry that was checked here.
    autostartEntry_ = AutostartEntryPath(CurrentXdgHomes());
    // Taken from whether the entry exists, not from any caller value.
    m_bAutostart = AutostartEnabled(autostartEntry_);
    Controls().Get<QCheckBox>(kAutostart)->setChecked(m_bAutostart);
}

// The primary first (an empty name), then each monitor by name and size. A
// chosen monitor that is not connected now stays on the list, so that OK
// does not drop the choice.
void CPPageConfig01::FillMonitors() {
    Controls().Get<QLabel>(kMonitorNote)->setWordWrap(true);
    auto* combo = Controls().Get<QComboBox>(kMonitor);
    combo->addItem(QString::fromUtf8(kPrimaryMonitor), QString());
    // An empty name is covered by the primary entry added above, so it counts as listed from the
    // start.
    bool listed = m_strMonitor.empty();
    for (const Monitor& m : m_monitors) {
        const QString name = QString::fromStdString(m.name);
        // Shows name and size, and stores the bare name as data; a rect from 0,0 to 1920,1080
        // gives "name (1920×1080)".
        combo->addItem(
            QStringLiteral("%1 (%2×%3)").arg(name).arg(m.rect.right - m.rect.left).arg(m.rect.bottom - m.rect.top),
            name);
        listed = listed || m.name == m_strMonitor;
    }
    const QString chosen = QString::fromStdString(m_strMonitor);
    // A saved name such as "DP-2" that is not connected is added as "DP-2 (接続されていません)" with data
    // "DP-2", so it stays selectable.
    if (!listed) combo->addItem(QStringLiteral("%1 (%2)").arg(chosen, QString::fromUtf8(kMonitorGone)), chosen);
    // An empty chosen name finds the primary entry's empty data at index 0.
    combo->setCurrentIndex(combo->findData(chosen));
}

void CPPageConfig01::OnOK() {
    // The monitor is read back on every OK, whether or not the selection changed.
    m_strMonitor = Controls().Get<QComboBox>(kMonitor)->currentData().toString().toStdString();
    const bool wanted = Controls().Get<QCheckBox>(kAutostart)->isChecked();
    // An unchanged box writes nothing and shows no message.
    if (wanted == m_bAutostart) return;
    // The stored program path is used as the command in the entry when wanted is true.
    const SaveResult saved = SetAutostart(autostartEntry_, ProgramPath(), wanted);
    if (saved) {
        m_bAutostart = wanted;
    } else {
        // On failure m_bAutostart keeps its old value, so a later OK with the same box tries
        // again.
        messages_.Show(std::string(kAutostartFailure) + "\n" + saved.error, MessageIcon::Warning);
    }
}

// The buttons toggle themselves on a click; setting every state here keeps
// exactly one pressed in, also when the pressed one is clicked again.
void CPPageConfig01::Choose(int id) {
    // Every arrow is visited, so the one clicked is set pressed even though Qt has just toggled it
    // out.
    for (const EdgeButton& b : kButtons) {
        if (b.id == id) m_nPosition = b.edge;
        Controls().Get<QPushButton>(b.id)->setChecked(b.id == id);
    }
}

}  // namespace pebble
