#pragma once

namespace kalvora {

// Puts Qt's own texts into German: the context menus of text fields, the standard buttons,
// the file and print dialogs and the names of keys, from Qt's translations of the system
// (package qt6-translations-l10n). The program's own texts are German already. False when
// the translations are not installed; Qt's English texts then stay.
bool InstallGermanQtTexts();

}  // namespace kalvora
