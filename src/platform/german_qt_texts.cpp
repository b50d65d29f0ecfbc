#include "platform/german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kalvora {

bool InstallGermanQtTexts() {
  // Dates and numbers that Qt formats itself (the print dialog's page ranges, for one)
  // follow the same language.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return true;
  auto* loaded = new QTranslator(QCoreApplication::instance());
  // "qt_de" gathers the catalogues of every Qt module (qtbase_de, qtmultimedia_de, ...).
  if (!loaded->load(QLocale(QLocale::German, QLocale::Germany), "qt", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete loaded;
    return false;
  }
  QCoreApplication::installTranslator(loaded);
  translator = loaded;
  return true;
}

}  // namespace kalvora
