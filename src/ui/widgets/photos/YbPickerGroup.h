#pragma once

#include "RQPhotoAlbum.h"

#include <QImage>
#include <QString>

// One album group for a custom photo picker: its name, a poster picture, how many assets it
// holds (photos and videos alike) and the album's own group.
class YbPickerGroup
{
public:
    QString groupName;
    // A second name for display; the loader never sets it.
    QString realGroupName;
    QImage thumbImage;
    qint64 assetsCount = 0;
    // A type label; the loader never sets it.
    QString type;
    RQPhotoAlbum::Group group;
};
