#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

// One picture or video of the album: a file of the album folder. Its address has the form
// "assets-library://asset/<path inside the album>", the form photo items recognise.
class RQPhotoAsset
{
public:
    enum MediaType { Unknown = 0, Image = 1, Video = 2 };

    RQPhotoAsset() = default;
    RQPhotoAsset(const QString &filePath, MediaType mediaType);

    bool isValid() const { return !m_filePath.isEmpty(); }
    QString filePath() const { return m_filePath; }
    MediaType mediaType() const { return m_mediaType; }
    QString fileName() const;
    bool operator==(const RQPhotoAsset &other) const = default;

    // "jpg", "png", ... are images; "mp4", "mov", ... videos; anything else Unknown.
    static MediaType mediaTypeOfFile(const QString &fileName);

private:
    QString m_filePath;
    MediaType m_mediaType = Unknown;
};

Q_DECLARE_METATYPE(RQPhotoAsset)
