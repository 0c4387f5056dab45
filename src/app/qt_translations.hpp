#pragma once
// Qt's own texts (the buttons and captions of the standard dialogs) in the
// program's language.
class QCoreApplication;

namespace pebble {

// Every text of the program is Japanese, so Qt's texts are loaded for the
// Japanese locale whatever the system locale; only where Qt's Japanese
// translations are missing does the system locale's translation stand in.
// Number and date formats stay those of the system locale. False when
// neither could be loaded (Qt's English texts remain).
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace pebble
