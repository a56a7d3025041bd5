/*
 * Builds name and platform pairs by plain assignment; the built-in list is made anew on each call,
 * so changing a returned list affects nobody else.
 */
#include "RequestPlatformData.h"

RequestPlatformData RequestPlatformData::dataWithName(const QString &name, const QString &platform)
{
    RequestPlatformData data;
    data.name = name;
    data.platform = platform;
    return data;
}

QList<RequestPlatformData> RequestPlatformData::defaultPlatformDataArray()
{
    return {dataWithName(QStringLiteral("Halvoreng"), QStringLiteral("QDRAPPHV")),
            dataWithName(QString(""), QStringLiteral("QDRAPPMLW"))};
}
