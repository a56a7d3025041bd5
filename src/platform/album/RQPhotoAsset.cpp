/*
 * Pairs a file path with a media type and sorts file names into images and videos by extension
 * alone, without opening the file. The constructor keeps the type it is given and does not compare
 * it with the path.
 */
#include "RQPhotoAsset.h"

#include <QFileInfo>

RQPhotoAsset::RQPhotoAsset(const QString &filePath, MediaType mediaType)
    : m_filePath(filePath)
    , m_mediaType(mediaType)
{
}

QString RQPhotoAsset::fileName() const
{
    return QFileInfo(m_filePath).fileName();
}

RQPhotoAsset::MediaType RQPhotoAsset::mediaTypeOfFile(const QString &fileName)
{
    static const QStringList images = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp")};
    static const QStringList videos = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                       QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm")};
    // Only the part after the last dot counts, in any case: "Trip.1.JPG" gives "jpg", an image.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (images.contains(suffix))
        return Image;
    if (videos.contains(suffix))
        return Video;
    return Unknown;
}
