#pragma once

#include "BaseEntity.h"
#include "UploadImageResponseData.h"

#include <QJsonObject>

// One image of a bill's attachment list: a photo on the device waiting for its upload, or an
// image already on the server.
class StoreImage : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString imageName MEMBER imageName)
    Q_PROPERTY(QString imageURL MEMBER imageURL)
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(QString imageId MEMBER imageId)
    Q_PROPERTY(bool isUploaded MEMBER isUploaded)
    Q_PROPERTY(bool hasData MEMBER hasData)
    Q_PROPERTY(UploadImageResponseData data MEMBER data)
    Q_PROPERTY(QString imageSize MEMBER imageSize)
    Q_PROPERTY(QString imageType MEMBER imageType)
    Q_PROPERTY(QString url MEMBER url)
    TVX_RECORD(StoreImage)
public:
    // A photo on the device, to be uploaded.
    static constexpr qint64 TypeLocal = 1;
    // An image already on the server.
    static constexpr qint64 TypeServer = 2;

    // File name in the staging folder (local) or the server's file name.
    QString imageName;
    // Address of a server image.
    QString imageURL;
    qint64 type = 0;
    // Server id; what a delete request sends.
    QString imageId;
    // The local photo has been uploaded.
    bool isUploaded = false;
    // The upload has answered (data holds its reply).
    bool hasData = false;
    UploadImageResponseData data;
    QString imageSize;
    QString imageType;
    // The server address.
    QString url;

    // A local photo whose upload answered with a failure.
    bool isFailImage() const { return type == TypeLocal && hasData && !data.isUploadSuccess(); }

    // The staging list's own form (keys "kNameKey", "kURLKey", …) and back.
    QJsonObject stagedDictionary() const;
    static StoreImage fromStagedDictionary(const QJsonObject &dictionary);
};
