// The screenshot tool's scenes: each is a GoogleTest case on a test fixture (a new database,
// the program's forms, a fixed clock, scripted messages and modal shows) that brings one window
// into a state worth seeing and writes its picture into the folder the tool was given.
#pragma once

#include <QString>

class QWidget;

namespace screens {

// The picture called name in the tool's folder: <folder>/<name>.png.
QString File(const char* name);

// Shows the window (it stays shown), waits until it is painted and writes its picture as
// <name>.png.
void Photograph(QWidget* window, const char* name);

// Sets the folder (the tool's main does, before any scene runs).
void SetFolder(const QString& folder);

}  // namespace screens
