#pragma once

#include <QList>
#include <QString>

// A platform code of the customer's deployment, sent as "platform" with every request.
class RequestPlatformData
{
public:
    QString name;
    QString platform;

    static RequestPlatformData dataWithName(const QString &name, const QString &platform);
    // "Halvoreng"/"QDRAPPHV", then ""/"QDRAPPMLW".
    static QList<RequestPlatformData> defaultPlatformDataArray();
};
