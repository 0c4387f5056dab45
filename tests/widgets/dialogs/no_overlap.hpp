#pragma once
// Checks that no visible control of a dialog or page covers another: the
// geometries of the host's children, group boxes and etched lines aside,
// which stand behind the controls they frame. Saves a picture of the host for
// a person to look at.
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pebble::test {

inline std::string Describe(const QWidget* w) {
    std::string name = w->metaObject()->className();
    const QVariant text = w->property("text");
    if (text.isValid()) name += " \"" + text.toString().toStdString() + "\"";
    return name;
}

inline void ExpectNoOverlap(const QWidget& host, const std::string& where) {
    std::vector<const QWidget*> controls;
    for (const QWidget* w : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden() || qobject_cast<const QGroupBox*>(w)) continue;
        if (const auto* f = qobject_cast<const QFrame*>(w); f && f->frameShape() == QFrame::HLine) continue;
        controls.push_back(w);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(host.rect().contains(controls[i]->geometry())) << where << ": " << Describe(controls[i]);
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << where << ": " << Describe(controls[i]) << " and " << Describe(controls[j]);
        }
    }
}

// "<artefacts>/dialogs/<name>_x<scale factor>.png".
inline void SaveShot(QWidget& host, const QString& name) {
    const QString dir = QStringLiteral(PEBBLE_ARTEFACTS "/dialogs");
    QDir().mkpath(dir);
    const QString scale =
        qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? QStringLiteral("1") : qEnvironmentVariable("QT_SCALE_FACTOR");
    host.grab().save(dir + "/" + name + "_x" + scale + ".png");
}

}  // namespace pebble::test
