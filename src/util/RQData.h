#pragma once

#include <QByteArray>
#include <QString>

// What kind of image a block of bytes holds, judged by its first bytes.
class RQData
{
public:
    // "image/jpeg", "image/png", "image/gif", "image/tiff" or "image/webp"; a null text otherwise.
    static QString contentTypeForImage(const QByteArray &data);
    // A complete JPEG: at least 4 bytes, FF D8 at the start and FF D9 at the end.
    static bool isJPEGValid(const QByteArray &data);
};
