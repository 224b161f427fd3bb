// What the dialogs of the settings window's technicians' page share: the all-day on-duty
// window.
#pragma once

#include <QString>

// A new technician, and a new shift until its hours are typed, is on duty all day.
inline const QString kAllDayFrom = QStringLiteral("00:00:00");
inline const QString kAllDayTo = QStringLiteral("23:59:59");
