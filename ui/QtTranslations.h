#pragma once

// Installs Qt's own Polish texts (the standard buttons of every box, the fields' context menus),
// so that the windows read in Polish whatever the system's language. False when Qt's translations
// are not installed; the windows then keep Qt's English texts.
bool InstallQtPolishTranslations();
