/*
 * Reopens the datasets of shifts, technician types and technicians through the shared data module.
 */
#include "settings/technicianpage.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"

void ReopenShiftGrid() { db::Reopen(zorvmsDMForm->ADODS_bc); }

void ReopenTechnicianTypeGrid() { db::Reopen(zorvmsDMForm->ADODS_jslx); }

void ReopenTechnicianGrid() { db::Reopen(zorvmsDMForm->ADODS_js); }
