#pragma once

#include <QString>
#include <QMetaType>
#include <QVariant>

// One delivered notification: its name and the object the poster gave (the message text of
// "kNotificationKeyTokenInvalid", a push payload, ...). Invalid object when none was given.
struct RQNotification
{
    QString name;
    QVariant object;
};

Q_DECLARE_METATYPE(RQNotification)
