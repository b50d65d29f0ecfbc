#pragma once

namespace kalvora {

// Qt's own German texts (qt6-translations-l10n), so the system's dialogs (files, page setup)
// and the context menus of the fields speak German. Loaded once; later calls do nothing.
void LoadQtTranslations();

}  // namespace kalvora
