/*
 * Turns passwords into libsodium hash strings and checks typed text against stored values,
 * encoding the text as UTF-8 in both cases so that equal text gives equal bytes.
 */
#include "platform/security/password.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace {

void InitSodium() {
    // Runs once, on the first call; sodium_init returns 1 when the library is already set up,
    // which passes too.
    static const bool ready = [] { return sodium_init() >= 0; }();
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString HashPassword(const QString& password) {
    InitSodium();
    const QByteArray text = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), quint64(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("the password could not be hashed");
    return QString::fromLatin1(out);
}

bool IsHashed(const QString& stored) {
    // crypto_pwhash_STRBYTES counts the ending zero, so a hash string is always shorter than that.
    if (stored.size() >= crypto_pwhash_STRBYTES) return false;
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) ||
           stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

bool VerifyPassword(const QString& typed, const QString& stored) {
    if (!IsHashed(stored)) return typed == stored;
    InitSodium();
    // The string carries its own salt and limits, so verifying needs nothing else but the typed
    // text.
    const QByteArray hash = stored.toLatin1();
    const QByteArray text = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), text.constData(), quint64(text.size())) == 0;
}
