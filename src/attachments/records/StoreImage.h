#pragma once

#include "BaseEntity.h"

// One image of a bill's attachment list: a photo on the device waiting for its upload, or an
// image already on the server.
class StoreImage : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(bool isUploaded MEMBER isUploaded)
    Q_PROPERTY(QString url MEMBER url)
    TVX_RECORD(StoreImage)
public:
    // A photo on the device, to be uploaded.
    static constexpr qint64 TypeLocal = 1;
    // An image already on the server.
    static constexpr qint64 TypeServer = 2;

    qint64 type = 0;
    // The local photo has been uploaded.
    bool isUploaded = false;
    // The server address.
    QString url;
};
