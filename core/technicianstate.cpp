/*
 * Picks a list text colour by exact comparison, black when nothing matches.
 */
#include "core/technicianstate.h"

QColor TechnicianStateColour(const QString& state) {
    if (state == kTechnicianOff) return QColor(128, 128, 128);
    if (state == kTechnicianBusy) return QColor(Qt::red);
    return QColor(Qt::black);
}
