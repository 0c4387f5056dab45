/*
 * Shows the calendar strip to assistive technology as a toolbar whose children are the controls
 * the strip lists in SpokenControls. childCount and child call StartSpeaking first and then read
 * the list afresh, so indexes always follow the strip's present controls; indexOfChild only reads
 * it.
 */
#include "ui/bar/strip_accessible.hpp"

#include <algorithm>

#include "ui/bar/calendar_bar.hpp"

namespace pebble {

// Qt makes this interface whenever the strip is shown, whether or not anyone
// listens; walking its children is what starts the strip speaking.
StripAccessible::StripAccessible(CCalendarBar* strip) : QAccessibleWidget(strip, QAccessible::ToolBar) {}

CCalendarBar* StripAccessible::Strip() const { return static_cast<CCalendarBar*>(widget()); }

int StripAccessible::childCount() const {
    Strip()->StartSpeaking();
    return static_cast<int>(Strip()->SpokenControls().size());
}

QAccessibleInterface* StripAccessible::child(int index) const {
    Strip()->StartSpeaking();
    const std::vector<QWidget*> controls = Strip()->SpokenControls();
    // An index outside the list gives null instead of reading past the vector.
    if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(controls[static_cast<std::size_t>(index)]);
}

int StripAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    const std::vector<QWidget*> controls = Strip()->SpokenControls();
    // The child is matched by its object pointer; one not in the list gives -1.
    const auto it = std::find(controls.begin(), controls.end(), child->object());
    return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

QString StripAccessible::text(QAccessible::Text t) const {
    // Only an unset accessible name falls back to this default; a set name and every other text
    // kind come from the base class.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("カレンダー");
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* StripAccessibleFactory(const QString&, QObject* object) {
    // Any other object gets null, leaving it to Qt's other factories.
    if (auto* strip = qobject_cast<CCalendarBar*>(object)) return new StripAccessible(strip);
    return nullptr;
}

}  // namespace pebble
