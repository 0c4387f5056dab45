#pragma once
// A combo box as assistive technology sees it, named by its caption. On Linux
// Qt names a combo box by its current text, so the four time lists all said
// "00" and both colour lists "normal"; here the caption is the name and the
// text the value, with the drop-down list and the edit field as children.
#include <QAccessibleWidget>

class QComboBox;

namespace pebble {

class NamedComboAccessible final : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* combo);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* Combo() const;
};

// For QAccessible::installFactory: every combo box, from then on.
QAccessibleInterface* NamedComboFactory(const QString& className, QObject* object);

}  // namespace pebble
