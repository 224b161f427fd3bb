// Field helpers for dialogs: Enter moves to the next field, and database values shown in
// labels as plain text.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// Makes Enter (and the keypad's Enter) in every single-line field of the form (line edits,
// drop-down lists, spin and date edits, check boxes) move the focus to the next field in the
// tab order, as Tab does. Memos, grids and buttons keep their own Enter.
void EnterMovesToNextField(QWidget* form);

// Shows a value in a label as plain text, never as rich text.
void SetPlainText(QLabel* label, const QString& text);

// Sets every label of every open window to plain text, so a database value that looks like
// markup (a name such as "<b>x</b>") is shown as it stands. Start-up calls it once the forms
// exist; no layout of the program uses rich text.
void UsePlainTextLabels();

}  // namespace ui
