#pragma once

#include <QString>

// One-way form of a secret that is only ever compared (the gesture pattern, the login password
// checked by the lock settings): PBKDF2-HMAC-SHA256 with a random salt, written as
// "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt and hash in Base64).
class RQPasswordHash
{
public:
    // The stored form of the secret; empty for an empty secret.
    static QString hash(const QString &secret);
    // Whether the secret matches a stored form; false for an empty secret or a malformed form.
    static bool verify(const QString &secret, const QString &stored);
    // Whether the text is a stored form made by hash().
    static bool isHashForm(const QString &text);
};
