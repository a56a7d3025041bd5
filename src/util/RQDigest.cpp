/*
 * Hashes the UTF-8 bytes in md5_32 and derives the other two forms from its lower-case hexadecimal
 * text.
 */
#include "RQDigest.h"

#include <QCryptographicHash>

QString RQDigest::md5_32(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString RQDigest::md5_32UpperCase(const QString &text)
{
    return md5_32(text).toUpper();
}

QString RQDigest::md5_16(const QString &text)
{
    return md5_32(text).mid(8, 16);
}
