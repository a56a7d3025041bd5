#include "RQData.h"

QString RQData::contentTypeForImage(const QByteArray &data)
{
    if (data.isEmpty())
        return QString();
    switch (static_cast<unsigned char>(data.at(0))) {
    case 0xFF:
        return QStringLiteral("image/jpeg");
    case 0x89:
        return QStringLiteral("image/png");
    case 0x47:
        return QStringLiteral("image/gif");
    case 0x49:
    case 0x4D:
        return QStringLiteral("image/tiff");
    case 0x52:
        if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
            return QStringLiteral("image/webp");
        return QString();
    default:
        return QString();
    }
}

bool RQData::isJPEGValid(const QByteArray &data)
{
    return data.size() >= 4 && data.startsWith("\xFF\xD8") && data.endsWith("\xFF\xD9");
}
