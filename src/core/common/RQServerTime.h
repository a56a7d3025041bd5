#pragma once

#include "RQDate.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QVariant>

// The server's time at its last reply. A snapshot, not a running clock: it stays put between
// replies. Until the first reply it holds the device time at which it was made. Every reply
// envelope that carries "rspTime" moves it.
class RQServerTime
{
public:
    static RQServerTime &share();

    // A text is read like the server's loose dates; a QDateTime or RQDate is taken as it is.
    static void updateServerTime(const QString &dateText);
    static void updateServerTime(const char *dateText) { updateServerTime(QString::fromUtf8(dateText)); }
    static void updateServerTime(const QDateTime &date);
    static void updateServerTime(const RQDate &date);
    // Device time now (what a reply without a usable time gives).
    static void updateServerTime();
    // Dispatches on the held type: text, QDateTime or RQDate as above, an empty QVariant as
    // device time now, anything else (a number, say) changes nothing.
    static void updateServerTime(const QVariant &value);

    static QDateTime currentTime();
    // Seconds from now to the stored time (negative when the stored time lies in the past).
    static double timeIntervalSinceNow();
    // The stored time minus the given one, in seconds; a text is read as in updateServerTime.
    static double timeIntervalSinceDate(const QString &dateText);
    static double timeIntervalSinceDate(const char *dateText) { return timeIntervalSinceDate(QString::fromUtf8(dateText)); }
    static double timeIntervalSinceDate(const QDateTime &date);
    static double timeIntervalSinceDate(const RQDate &date);
    // 0 for anything but a text, QDateTime or RQDate.
    static double timeIntervalSinceDate(const QVariant &value);

private:
    RQServerTime();
    Q_DISABLE_COPY(RQServerTime)
    void store(const RQDate &date);
    QDateTime stored() const;

    mutable QMutex m_mutex;
    RQDate m_currentTime;
};
