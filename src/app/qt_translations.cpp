/*
 * Loads Qt's base translations for the first locale that has them, Japanese first and the system
 * locale second, and installs that translator as a child of the application.
 */
#include "app/qt_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pebble {

bool InstallQtTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    for (const QLocale& locale : {QLocale(QLocale::Japanese, QLocale::Japan), QLocale::system()}) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            return QCoreApplication::installTranslator(translator);
        }
    }
    // Neither locale loaded, so the unused translator is freed here.
    delete translator;
    return false;
}

}  // namespace pebble
