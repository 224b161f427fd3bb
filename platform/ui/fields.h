// Field helpers for dialogs: Enter moves to the next field, a refused entry, and database
// values shown in labels as plain text.
#pragma once

#include <QString>

#include "platform/ui/shell.h"

class QLabel;
class QWidget;

namespace ui {

// Makes Enter (and the keypad's Enter) in every single-line field of the form (line edits,
// drop-down lists, spin and date edits, check boxes) move the focus to the next field in the
// tab order, as Tab does. Memos, grids and buttons keep their own Enter.
void EnterMovesToNextField(QWidget* form);

// Refuses what a field holds: shows the message (caption "提示信息", the warning icon unless
// another is named), puts the focus on the field and returns false, so a check reads
// `if (bad) return ui::Refuse(ui->Edit1, "...");`.
bool Refuse(QWidget* field, const QString& text, MsgStyle style = MsgStyle::Warning);

// Shows a value in a label as plain text, never as rich text.
void SetPlainText(QLabel* label, const QString& text);

// Sets every label of every open window to plain text, so a database value that looks like
// markup (a name such as "<b>x</b>") is shown as it stands. Start-up calls it once the forms
// exist; no layout of the program uses rich text.
void UsePlainTextLabels();

}  // namespace ui
