#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

// One queued banner of the notification manager.
struct NotificationObject
{
    enum Type : quint32 { Plain = 0, Push = 1 };

    // Owned by the window it lies in; gone when the window went.
    QPointer<QWidget> view;
    // Entry and exit movement, 0 to 10; anything above 10 moves as 0.
    quint32 direction = 0;
    quint32 type = Plain;
    // The push payload of a push banner; empty otherwise.
    QVariantMap userInfo;
};
