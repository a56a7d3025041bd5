#pragma once

#include <QString>
#include <QMetaType>
#include <QVariant>

// One delivered notification: its name, the object the poster gave (the message text of
// "kNotificationKeyTokenInvalid", a push payload, ...; invalid when none was given) and the
// poster's user info (empty when none was given).
struct RQNotification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

Q_DECLARE_METATYPE(RQNotification)
