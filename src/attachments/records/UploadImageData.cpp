#include "UploadImageData.h"

QList<UploadImageData> UploadImageData::imageDataArrayWithImageArray(const QList<QImage> &images)
{
    QList<UploadImageData> tagged;
    tagged.reserve(images.size());
    for (int i = 0; i < images.size(); ++i)
        tagged.append(UploadImageData{i, images.at(i)});
    return tagged;
}
