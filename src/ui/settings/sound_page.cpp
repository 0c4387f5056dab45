/*
 * The alarm page and its file dialog. SoundFileDialog opens .wav files; where Qt draws the dialog
 * itself, it gives the type column Japanese names and widens columns, and the dialog, to fit their
 * texts, bounded by the screen. CPPageConfig11 shows the stored Shift_JIS path, enables the browse
 * button only while sound is on, and takes a chosen path only when UnkeptPathMessage has no
 * objection. OK converts the field back to Shift_JIS.
 */
#include "ui/settings/sound_page.hpp"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

#include "core/dialog_logic/unkept_text.hpp"
#include "platform/message_box.hpp"
#include "ui/sjis_qstring.hpp"

namespace pebble {

namespace {
using enum ItemKind;

constexpr DialogItem kItems[] = {
    {CPPageConfig11::kSound, CheckBox, "通知ダイアログとともにサウンドを鳴らす", {6, 12, 132, 12}},
    {CPPageConfig11::kFileName, ReadOnlyEdit, "", {6, 36, 168, 14}},
    {CPPageConfig11::kBrowse, PushButton, "参照", {180, 36, 30, 14}},
    {CPPageConfig11::kNotify, CheckBox, "デスクトップの通知にも表示する", {6, 60, 168, 12}},
};
constexpr ItemName kNames[] = {{CPPageConfig11::kFileName, "サウンドファイル"}};
const DialogTemplate kTemplate{"アラーム", "MS UI Gothic", 9, 222, 99, kItems, kNames};
}  // namespace

SoundFileDialog::SoundFileDialog(QWidget* parent) : QFileDialog(parent) {
    setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a typed name whether or not the file exists yet.
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("サウンドファイル(*.wav)"));
    // A name typed without a suffix gets .wav appended.
    setDefaultSuffix(QStringLiteral("wav"));
    setIconProvider(&types_);
    if (auto* model = findChild<QFileSystemModel*>()) {
        // Columns are fitted again each time a directory finishes loading, since their contents
        // change.
        connect(model, &QFileSystemModel::directoryLoaded, this, [this] { FitColumns(); });
    }
    FitColumns();
}

QString SoundFileDialog::JapaneseTypes::type(const QFileInfo& info) const {
    // Root is tested before isDir because a drive root is also a directory.
    if (info.isRoot()) return QStringLiteral("ドライブ");
    if (info.isDir()) return QStringLiteral("フォルダー");
    if (info.isFile()) {
        const QString suffix = info.suffix().toUpper();
        // "alarm.wav" gives "WAV ファイル"; a file without a suffix gives "ファイル".
        return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix + QStringLiteral(" ファイル");
    }
    // isDir and isFile follow links, so only a link whose target is neither reaches this line.
    if (info.isSymLink()) return QStringLiteral("ショートカット");
    return QStringLiteral("不明");
}

void SoundFileDialog::FitColumns() {
    const auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree == nullptr) return;  // the desktop's own dialog
    const QAbstractItemView* list = tree;
    QHeaderView* header = tree->header();
    for (int column = 1; column < header->count(); ++column) {  // the name keeps its width
        // The larger of the header's and the content's hint; a section only grows toward it.
        const int needed = std::max(header->sectionSizeHint(column), list->sizeHintForColumn(column));
        if (header->sectionSize(column) < needed) header->resizeSection(column, needed);
    }
    // The dialog widens so that the last column shows whole, as far as the screen allows.
    const int missing = header->length() - tree->viewport()->width();
    // A dialog not yet shown is resized later, when showEvent calls FitColumns.
    if (missing <= 0 || !isVisible()) return;
    // For width 600, missing 120 and room 1000, the result is 720; with room 650 it is 650. The
    // outer max never makes it narrower than it is.
    resize(std::max(width(), std::min(width() + missing, Room().width())), height());
}

// Qt's default size is taller than a small screen at scale 2.
void SoundFileDialog::showEvent(QShowEvent* e) {
    QFileDialog::showEvent(e);
    // boundedTo clamps width and height separately, leaving a dimension that already fits
    // unchanged.
    if (width() > Room().width() || height() > Room().height()) resize(size().boundedTo(Room()));
    FitColumns();
}

QSize SoundFileDialog::Room() const {
    // Without a screen the room is unbounded, so nothing is clamped.
    if (screen() == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The frame's extra size is taken off, so the frame too fits within the screen's available
    // area.
    return screen()->availableGeometry().size() - (frameGeometry().size() - size());
}

std::optional<QString> ChooseSoundFile(QWidget* parent) {
    SoundFileDialog dialog(parent);
    // Cancel or an empty selection yields nothing; otherwise the first selected file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

CPPageConfig11::CPPageConfig11(MessageBox& messages, SoundFileChooser chooser)
    : SheetPage(kTemplate), messages_(messages), chooser_(std::move(chooser)) {}

void CPPageConfig11::OnInitDialog() {
    auto* sound = Controls().Get<QCheckBox>(kSound);
    // Any non-zero value counts as on.
    sound->setChecked(m_bSound != 0);
    Controls().Get<QLineEdit>(kFileName)->setText(FromSjis(m_strFileName));
    Controls().Get<QCheckBox>(kNotify)->setChecked(m_bNotify != 0);
    // Run once before connecting, so the button state matches the stored value; clicked fires only
    // on user clicks.
    EnableBrowse();
    connect(sound, &QCheckBox::clicked, this, [this] { EnableBrowse(); });
    connect(Controls().Get<QPushButton>(kBrowse), &QPushButton::clicked, this, [this] { Browse(); });
}

void CPPageConfig11::EnableBrowse() {
    Controls().Get<QPushButton>(kBrowse)->setEnabled(Controls().Get<QCheckBox>(kSound)->isChecked());
}

// The INI holds the path in Shift_JIS: one it cannot hold would name
// another file after a restart.
void CPPageConfig11::Browse() {
    const auto path = chooser_(this);
    if (!path) return;
    // A non-empty message means the path cannot be kept in Shift_JIS; the warning is shown and the
    // field keeps its old path.
    if (const std::string refused = UnkeptPathMessage(path->toStdString()); !refused.empty()) {
        messages_.Show(refused, MessageIcon::Warning);
        return;
    }
    Controls().Get<QLineEdit>(kFileName)->setText(*path);
}

void CPPageConfig11::OnOK() {
    m_bSound = Controls().Get<QCheckBox>(kSound)->isChecked() ? 1 : 0;
    // Converted back to Shift_JIS, the form m_strFileName holds.
    m_strFileName = ToSjis(Controls().Get<QLineEdit>(kFileName)->text());
    m_bNotify = Controls().Get<QCheckBox>(kNotify)->isChecked() ? 1 : 0;
}

}  // namespace pebble
