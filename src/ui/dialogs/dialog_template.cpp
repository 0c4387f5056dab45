#include "ui/dialogs/dialog_template.hpp"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "ui/bar/bar_font.hpp"
#include "ui/dialogs/named_combo_accessible.hpp"

namespace pebble {

namespace {

constexpr qreal kSmallestPoints = 5.0;
constexpr qreal kPointStep = 0.5;
constexpr int kRowUnits = 14;  // an edit field's or a button's height

QSize WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

}  // namespace

QFont TemplateFont(const DialogTemplate& tmpl, QSize chrome) {
    const QSize area = WorkArea();
    return FitTemplateFont(tmpl, area.isEmpty() ? QSize() : area - chrome);
}

QFont FitTemplateFont(const DialogTemplate& tmpl, QSize room) {
    // The template's face where the desktop has it, else the bar's gothic faces.
    QFont font = BarFont(tmpl.fontPoints);
    font.setFamilies(QStringList{QString::fromUtf8(tmpl.fontFace)} + font.families());
    if (!room.isValid()) return font;
    for (qreal points = tmpl.fontPoints; points > kSmallestPoints; points -= kPointStep) {
        font.setPointSizeF(points);
        const QSize size = PixelsOf(font, {0, 0, tmpl.width, tmpl.height}).size();
        if (size.width() <= room.width() && size.height() <= room.height()) return font;
    }
    font.setPointSizeF(kSmallestPoints);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics fm(font);
    return BaseUnitsFromFont(
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")), fm.height());
}

QRect PixelsOf(const QFont& font, const DialogRect& place) {
    const DialogRect r = DialogUnitsToPixels(place, BaseUnitsOf(font));
    return {r.x, r.y, r.w, r.h};
}

void SetDialogFrame(QWidget& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
}

namespace {

// The style draws a combo box's arrow as wide whatever the font; in a dialog
// laid out in a smaller font (a small screen, a high scale) it would leave
// the text no room. Here the arrow shrinks with the font, and the text's
// field gains what the arrow gives up.
class FontSizedComboStyle final : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField)) return rect;
        const int arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width();
        const int standard = QFontMetrics(QApplication::font()).height();
        const int cut = arrow - arrow * std::min(option->fontMetrics.height(), standard) / std::max(1, standard);
        if (sub == SC_ComboBoxArrow) rect.setLeft(rect.left() + cut);
        else rect.setRight(rect.right() + cut);
        return rect;
    }
};

QStyle* ComboStyle() {
    static QPointer<FontSizedComboStyle> style;
    if (style.isNull()) {
        style = new FontSizedComboStyle;
        style->setParent(qApp);
    }
    return style;
}

QComboBox* MakeCombo(QWidget* host, bool editable, int dropHeight, int itemHeight) {
    auto* combo = new QComboBox(host);
    combo->setStyle(ComboStyle());
    combo->setEditable(editable);
    // Entries are only ever inserted by the code, never from the edit field.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays as typed: no completion from the entries.
    if (editable) {
        combo->setCompleter(nullptr);
        // Qt turns typed text into the entry it matches, ignoring case, when
        // the field is left or Enter is pressed; here only a choice from the
        // list selects, and typed text stays typed text.
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
        QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
    }
    combo->setMaxVisibleItems(std::max(1, dropHeight / std::max(1, itemHeight)));
    return combo;
}

QWidget* MakeItem(QWidget* host, const DialogItem& item, const QRect& px, const QFontMetrics& fm) {
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    switch (item.kind) {
    case ItemKind::Label: return new QLabel(text, host);
    case ItemKind::GroupBox: return new QGroupBox(text, host);
    case ItemKind::EtchedLine: {
        auto* line = new QFrame(host);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case ItemKind::PushButton:
    case ItemKind::DefaultPushButton: {
        auto* button = new QPushButton(text, host);
        button->setDefault(item.kind == ItemKind::DefaultPushButton);
        return button;
    }
    case ItemKind::CheckBox: return new QCheckBox(text, host);
    case ItemKind::PushLikeCheckBox: {
        auto* button = new QPushButton(text, host);
        button->setCheckable(true);
        button->setAutoDefault(false);
        return button;
    }
    case ItemKind::RadioButton: return new QRadioButton(text, host);
    case ItemKind::Edit:
    case ItemKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(text, host);
        edit->setReadOnly(item.kind == ItemKind::ReadOnlyEdit);
        return edit;
    }
    case ItemKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(text, host);
        // Enter starts a new line; Tab moves on as in every dialog field.
        edit->setTabChangesFocus(true);
        return edit;
    }
    case ItemKind::DropDownList:
    case ItemKind::DropDownCombo:
        return MakeCombo(host, item.kind == ItemKind::DropDownCombo, px.height(), fm.height() + 2);
    case ItemKind::ListView: {
        auto* list = new QTreeWidget(host);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->header()->setSectionsMovable(false);
        // Rows light up under the pointer.
        list->setAttribute(Qt::WA_Hover);
        return list;
    }
    case ItemKind::ListBox: {
        auto* list = new QListWidget(host);
        list->setAttribute(Qt::WA_Hover);
        return list;
    }
    case ItemKind::Icon: {
        auto* icon = new QLabel(host);
        icon->setPixmap(QApplication::windowIcon().pixmap(px.size()));
        return icon;
    }
    }
    return new QWidget(host);
}

bool StandsBehind(ItemKind kind) { return kind == ItemKind::GroupBox || kind == ItemKind::EtchedLine; }

void NameItems(const QWidget& host, const DialogTemplate& tmpl, const DialogControls& controls) {
    const QList<QLabel*> labels = host.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const ItemName& item : tmpl.names) {
        const QString name = QString::fromUtf8(item.name);
        QWidget* control = controls.Get<QWidget>(item.id);
        control->setAccessibleName(name);
        for (QLabel* label : labels)
            if (label->text() == name) label->setBuddy(control);
    }
}

}  // namespace

DialogControls ApplyTemplate(QWidget& host, const DialogTemplate& tmpl, QSize chrome) {
    return ApplyTemplate(host, tmpl, TemplateFont(tmpl, chrome));
}

DialogControls ApplyTemplate(QWidget& host, const DialogTemplate& tmpl, const QFont& font) {
    // Before any combo box is made: one asked for early keeps its interface.
    QAccessible::installFactory(NamedComboFactory);
    host.setFont(font);
    host.setWindowTitle(QString::fromUtf8(tmpl.caption));
    const DialogBaseUnits base = BaseUnitsOf(font);
    const QFontMetrics fm(font);

    const int rowHeight = DialogUnitsToPixels({0, 0, 0, kRowUnits}, base).h;
    DialogControls controls;
    std::vector<QWidget*> behind;
    for (const DialogItem& item : tmpl.items) {
        const DialogRect r = DialogUnitsToPixels(item.place, base);
        const QRect px(r.x, r.y, r.w, r.h);
        QWidget* w = MakeItem(&host, item, px, fm);
        // A combo box's template height includes its list; the closed box
        // keeps the height its font asks for, but no more than a row of the
        // template (an edit field's 14 units) where the style's least height
        // would cover the next row.
        const bool combo = item.kind == ItemKind::DropDownList || item.kind == ItemKind::DropDownCombo;
        const int comboHeight = std::min(w->sizeHint().height(), std::max(rowHeight, fm.height() + 6));
        w->setGeometry(px.x(), px.y(), px.width(), combo ? comboHeight : px.height());
        w->setVisible(!item.hidden);
        if (StandsBehind(item.kind)) behind.push_back(w);
        if (item.id != kStaticId) controls.Add(item.id, w);
    }
    for (auto it = behind.rbegin(); it != behind.rend(); ++it) (*it)->lower();
    NameItems(host, tmpl, controls);

    const DialogRect size = DialogUnitsToPixels({0, 0, tmpl.width, tmpl.height}, base);
    host.setFixedSize(size.w, size.h);
    return controls;
}

}  // namespace pebble
