/*
 * Installs one filter on the combo box, its popup list and any line edit, parented to the combo so
 * it goes with it. The filter answers each input-method query itself: ImEnabled always reads
 * false, and every other property asked for comes from the widget's own inputMethodQuery.
 */
#include "ui/dialogs/input_method_off.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLineEdit>

namespace pebble {
namespace {

// Answers every input-method query of the watched widget as the widget
// does, except that it takes no input method.
class InputMethodOff : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::InputMethodQuery || widget == nullptr) return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        // Each single bit of the query flags is tried, from 1 until the shift runs out to 0. For
        // example, a query for ImEnabled|ImHints gets two setValue calls.
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            const auto one = static_cast<Qt::InputMethodQuery>(query->queries().toInt() & bit);
            if (one != 0) query->setValue(one, one == Qt::ImEnabled ? QVariant(false) : widget->inputMethodQuery(one));
        }
        // Returning true keeps the event from the widget, which would otherwise answer ImEnabled
        // again.
        query->accept();
        return true;
    }
};

}  // namespace

void KeepInputMethodOff(QComboBox& combo) {
    auto* filter = new InputMethodOff(&combo);
    combo.installEventFilter(filter);
    combo.view()->installEventFilter(filter);
    if (QLineEdit* edit = combo.lineEdit()) {
        edit->installEventFilter(filter);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    }
}

}  // namespace pebble
