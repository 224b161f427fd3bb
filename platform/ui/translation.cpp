/*
 * Installs Qt's base translation on the application object, which owns the translator, and keeps
 * it in a static pointer once that succeeds; a failure leaves the pointer null, so a later call
 * tries again.
 */
#include "platform/ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool LoadQtTranslations() {
    static QTranslator* loaded = nullptr;
    if (loaded) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    loaded = translator;
    return true;
}

}  // namespace ui
