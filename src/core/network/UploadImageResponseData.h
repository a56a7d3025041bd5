#pragma once

#include "BaseEntity.h"

// The storage service's answer for one uploaded file.
class UploadImageResponseData : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString fileCode MEMBER fileCode)
    Q_PROPERTY(QString fileUrl MEMBER fileUrl)
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString thumbnailsFileCode MEMBER thumbnailsFileCode)
    Q_PROPERTY(QString ThumbnailsFileUrl MEMBER ThumbnailsFileUrl)
    TVX_RECORD(UploadImageResponseData)
public:
    QString fileCode;
    QString fileUrl;
    QString fileName;
    QString thumbnailsFileCode;
    QString ThumbnailsFileUrl;

    // The storage service accepted the image: it named the stored file.
    bool isUploadSuccess() const { return !fileCode.isEmpty(); }
};
