#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// What one picture segment of the my-orders header shows.
struct OrderSegmentViewData
{
    QString title;
    QPixmap image;
    QColor selectedColor;
};
