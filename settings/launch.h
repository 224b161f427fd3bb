// Settings openers for the main window and the other folders: the system settings window on
// the page a caller wants shown first.
#pragma once

class TmainForm;

// The pages of the system settings window, in tab order.
enum class SettingsPage { Basic, Goods, Technicians, Members, Checkout };

// Wires "系统设置" into the main window (the right "系统设置", then the window on
// "基础项目设置") and "技师管理" (the right "技师管理", then the technician management window).
void WireSettingsLaunchers(TmainForm& main);

// Opens the system settings window on the page given (the goods hub shows "商品项目设置").
// The caller has checked its own right first.
void OpenSystemSettings(SettingsPage first);
