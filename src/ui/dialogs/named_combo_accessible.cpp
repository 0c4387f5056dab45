/*
 * Gives every QComboBox an accessible interface whose value is the current text and whose name
 * falls back to that text only when no caption is set. The popup view is child 0 and, for an
 * editable box, the line edit is child 1; child and indexOfChild keep the same numbering. The
 * factory returns null for any object that is not a QComboBox.
 */
#include "ui/dialogs/named_combo_accessible.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace pebble {

NamedComboAccessible::NamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

// The cast holds because the only constructor takes a QComboBox.
QComboBox* NamedComboAccessible::Combo() const { return static_cast<QComboBox*>(widget()); }

// A combo box nobody named is called by its text, as Qt calls it.
QString NamedComboAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Combo()->currentText();
    const QString text = QAccessibleWidget::text(t);
    return t == QAccessible::Name && text.isEmpty() ? Combo()->currentText() : text;
}

// The list first, then the edit field of an editable combo box.
int NamedComboAccessible::childCount() const { return Combo()->isEditable() ? 2 : 1; }

QAccessibleInterface* NamedComboAccessible::child(int index) const {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
}

int NamedComboAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) return 1;
    return -1;
}

QStringList NamedComboAccessible::actionNames() const {
    // Both added actions come first and both open the popup in doAction; other names go to the
    // base class.
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void NamedComboAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        Combo()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* NamedComboFactory(const QString&, QObject* object) {
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo != nullptr ? new NamedComboAccessible(combo) : nullptr;
}

}  // namespace pebble
