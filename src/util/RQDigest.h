#pragma once

#include <QByteArray>
#include <QString>

// MD5 digests (RFC 1321) of a text's UTF-8 bytes, in the hexadecimal forms the server protocol,
// the push identity and the device identity use.
class RQDigest
{
public:
    // 32 lower-case hexadecimal digits.
    static QString md5_32(const QString &text);
    // The same digest in upper case (the request authenticator's form).
    static QString md5_32UpperCase(const QString &text);
    // Characters 9 to 24 of md5_32.
    static QString md5_16(const QString &text);
};
