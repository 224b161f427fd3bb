// Shift rotation: at start-up, moves every technician on through the rotating shifts once for
// each day that has passed since his schedule was last set, when the technician switches ask
// for it.
#pragma once

#include <QDate>

class TzorvmsDMForm;

// Whether [技师状态] has both the technician state and the automatic rotation switched on.
bool ShiftRotationEnabled(TzorvmsDMForm& dm);

// Rotates the schedule rows set before today, all in one transaction; does nothing unless
// ShiftRotationEnabled. Rows whose shift is marked as not rotating, rows without a readable
// date, and every row when no shift rotates, stay as they are. Throws db::Error on a database
// error, with nothing written.
void RunShiftRotation(TzorvmsDMForm& dm, const QDate& today);
