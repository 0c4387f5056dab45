#include "ui/dialogs/dialog_template.hpp"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "ui/bar/bar_font.hpp"
#include "ui/dialogs/named_combo_accessible.hpp"

namespace pebble {

QFont TemplateFont(const DialogTemplate& tmpl) {
    // The template's face where the desktop has it, else the bar's gothic faces.
    QFont font = BarFont(tmpl.fontPoints);
    font.setFamilies(QStringList{QString::fromUtf8(tmpl.fontFace)} + font.families());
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

QComboBox* MakeCombo(QWidget* host, bool editable, int dropHeight, int itemHeight) {
    auto* combo = new QComboBox(host);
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

DialogControls ApplyTemplate(QWidget& host, const DialogTemplate& tmpl) {
    // Before any combo box is made: one asked for early keeps its interface.
    QAccessible::installFactory(NamedComboFactory);
    const QFont font = TemplateFont(tmpl);
    host.setFont(font);
    host.setWindowTitle(QString::fromUtf8(tmpl.caption));
    const DialogBaseUnits base = BaseUnitsOf(font);
    const QFontMetrics fm(font);

    DialogControls controls;
    std::vector<QWidget*> behind;
    for (const DialogItem& item : tmpl.items) {
        const DialogRect r = DialogUnitsToPixels(item.place, base);
        const QRect px(r.x, r.y, r.w, r.h);
        QWidget* w = MakeItem(&host, item, px, fm);
        // A combo box's template height includes its list; the closed box
        // keeps the height its font asks for.
        const bool combo = item.kind == ItemKind::DropDownList || item.kind == ItemKind::DropDownCombo;
        w->setGeometry(px.x(), px.y(), px.width(), combo ? w->sizeHint().height() : px.height());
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
