#pragma once

#include <QImage>
#include <QList>

// A picture of an array upload with its place in the array.
class UploadImageData
{
public:
    int tag = 0;
    QImage image;

    static QList<UploadImageData> imageDataArrayWithImageArray(const QList<QImage> &images);
};
