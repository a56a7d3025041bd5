#pragma once

#include <QString>
#include <QStringList>

// One group of tappable keys above the keyword results ("商圈", "品牌").
struct RQHotelKeyEntity
{
    QString titleName;
    QString imageName;
    QStringList keyArray;
};
