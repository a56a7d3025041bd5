#pragma once

#include "BaseEntity.h"

// The picture of a person or a logo: its address (may be empty) and the person's name, which
// gives the text avatar and takes part in the avatar's cache key.
class ImageEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(QString name MEMBER name)
    TVX_RECORD(ImageEntity)
public:
    ImageEntity() = default;
    ImageEntity(const QString &url, const QString &personName)
        : imageUrl(url)
        , name(personName)
    {
    }

    QString imageUrl;
    QString name;
};
