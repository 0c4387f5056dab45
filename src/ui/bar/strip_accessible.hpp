#pragma once
// The strip as assistive technology sees it: one item per day of the shown
// month, in date order after the month label, then the buttons. The weekday
// cells (each the other half of a day) and the "/" and month labels (part of
// the month label's name) are left out.
#include <QAccessibleWidget>

namespace pebble {

class CCalendarBar;

class StripAccessible final : public QAccessibleWidget {
public:
    explicit StripAccessible(CCalendarBar* strip);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;

private:
    CCalendarBar* Strip() const;
};

// For QAccessible::installFactory.
QAccessibleInterface* StripAccessibleFactory(const QString& className, QObject* object);

}  // namespace pebble
