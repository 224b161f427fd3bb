/*
 * Passes a target to the script if one is set, otherwise to the desktop as a URL.
 */
#include "platform/ui/shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace ui {

namespace {
std::function<bool(const QString&)>& script() {
    static std::function<bool(const QString&)> s;
    return s;
}
}  // namespace

bool ShellOpen(const QString& target) {
    if (script()) return script()(target);
    // An existing file wins over an address; strict parsing leaves a malformed address invalid, so
    // it is never opened.
    const QUrl url =
        QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void SetShellOpenScript(std::function<bool(const QString&)> s) { script() = std::move(s); }

}  // namespace ui
