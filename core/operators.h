// Operators: the names in the operator lists and the one check of an operator's password.
// Login, the shift re-login, the password change and the signer of a discount all match a
// typed password through CheckOperatorPassword; none reads [操作人员] by hand.
#pragma once

#include <QString>
#include <QStringList>

// Every operator's name, in table order (the super user included).
QStringList OperatorNames();

// True when an operator of that name exists (compared as the database compares text).
bool OperatorExists(const QString& name);

// What a typed password opens for the named operator, from one read of the operator's row.
// The text counts exactly as typed (no trimming, case counts): it matches a hashed value when
// it hashes to it, a value kept from before hashing when it equals it.
enum class OperatorCheck { NoSuchOperator, WrongPassword, Matches };
OperatorCheck CheckOperatorPassword(const QString& name, const QString& typed);

// True when CheckOperatorPassword gives Matches.
bool OperatorPasswordMatches(const QString& name, const QString& typed);

// Stores a password for the operator in the hashed form, as given (callers trim first
// where their dialog says so).
void SetOperatorPassword(const QString& name, const QString& password);

// After a good login: a password still kept from before hashing is replaced by its hash.
void HashKeptOperatorPassword(const QString& name, const QString& typed);
