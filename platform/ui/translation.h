// Qt's own texts in Chinese: the standard buttons of message boxes ("确定", "取消") and Qt's
// dialogs (print, page setup, file and folder pickers), from Qt's translations as installed
// (Debian's qt6-translations-l10n).
#pragma once

namespace ui {

// Loads Qt's Chinese translation into the application, once per run. False when it is not
// installed: Qt's texts then stay in English and the program goes on.
bool LoadQtTranslations();

}  // namespace ui
