// Reservations and the tags they hold. A room reserved for a guest is a [预订包间] row
// "预订中"; its tag shows "预订" until its last pending reservation goes (the hold time passes,
// or the reservation is cancelled or deleted). Both rules write in the caller's transaction
// and leave the board to the caller, after the commit.
#pragma once

#include <QString>

class TzorvmsDMForm;

// The states of a reservation row.
extern const QString kReservationPending;    // "预订中"
extern const QString kReservationCancelled;  // "已取消"

// After a pending reservation of the tag was deleted or cancelled: when no other pending
// reservation of the tag remains and the tag is not occupied, the tag becomes "可供" (a
// reserved and a disabled tag alike; a tag without a row counts as available). True when
// the tag was released, so the caller gives its tile picture 0.
bool ReleaseReservedTag(TzorvmsDMForm& dm, const QString& tagNo);

// After a pending reservation of the tag was written: a tag that exists and is neither
// occupied nor reserved becomes "预订" (a disabled tag too). True when the tag row was
// changed, so the caller gives its tile picture 2.
bool ReserveTag(TzorvmsDMForm& dm, const QString& tagNo);
