// Opening a document or an address with the desktop's default handler (browser, mail program).
#pragma once

#include <QString>
#include <functional>

namespace ui {

// Opens a web address, a "mailto:" address or a local file through the desktop. Returns
// false when the desktop could not open it.
bool ShellOpen(const QString& target);

// Test hook: when set, receives the target in place of the desktop. Empty: the desktop.
void SetShellOpenScript(std::function<bool(const QString&)> script);

}  // namespace ui
