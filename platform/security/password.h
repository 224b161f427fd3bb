// Stored passwords: operator and card passwords are kept as salted one-way hashes.
#pragma once

#include <QString>

// Hashes a password for storing (libsodium's crypto_pwhash_str, interactive limits, random
// salt), so the same text hashes differently each time. Throws std::runtime_error when the
// library cannot hash (out of memory).
QString HashPassword(const QString& password);

// True when a stored value is in the hashed form HashPassword writes.
bool IsHashed(const QString& stored);

// Matches a typed password, exactly as typed, against a stored value: a hashed value matches
// when the typed text hashes to it; a value kept from before hashing matches equal text.
bool VerifyPassword(const QString& typed, const QString& stored);
