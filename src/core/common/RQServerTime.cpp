#include "RQServerTime.h"

#include "RQClock.h"
#include "ResponseData.h"

namespace {

void installAsReplyClock()
{
    ResponseData::setServerTimeSink([](qint64 msecs) {
        RQServerTime::updateServerTime(QDateTime::fromMSecsSinceEpoch(msecs));
    });
}

// Replies parsed before anyone asked for the server time still move it.
const bool installedAtStart = [] {
    installAsReplyClock();
    return true;
}();

} // namespace

RQServerTime::RQServerTime() : m_currentTime(RQClock::now())
{
    installAsReplyClock();
}

RQServerTime &RQServerTime::share()
{
    static RQServerTime instance;
    return instance;
}

void RQServerTime::store(const RQDate &date)
{
    QMutexLocker locker(&m_mutex);
    m_currentTime = date;
}

QDateTime RQServerTime::stored() const
{
    QMutexLocker locker(&m_mutex);
    return m_currentTime.date();
}

void RQServerTime::updateServerTime(const QString &dateText)
{
    share().store(RQDate::dateWithDoBestRecognizedDateString(dateText));
}

void RQServerTime::updateServerTime(const QDateTime &date)
{
    share().store(RQDate(date));
}

void RQServerTime::updateServerTime(const RQDate &date)
{
    share().store(date);
}

void RQServerTime::updateServerTime()
{
    share().store(RQDate(RQClock::now()));
}

void RQServerTime::updateServerTime(const QVariant &value)
{
    if (!value.isValid()) {
        updateServerTime();
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::QString:
        updateServerTime(value.toString());
        return;
    case QMetaType::QDateTime:
        updateServerTime(value.toDateTime());
        return;
    default:
        if (value.metaType() == QMetaType::fromType<RQDate>())
            updateServerTime(value.value<RQDate>());
        return;
    }
}

QDateTime RQServerTime::currentTime()
{
    return share().stored();
}

double RQServerTime::timeIntervalSinceNow()
{
    return RQClock::now().msecsTo(currentTime()) / 1000.0;
}

double RQServerTime::timeIntervalSinceDate(const QString &dateText)
{
    return timeIntervalSinceDate(RQDate::dateWithDoBestRecognizedDateString(dateText));
}

double RQServerTime::timeIntervalSinceDate(const QDateTime &date)
{
    if (!date.isValid())
        return 0;
    return date.msecsTo(currentTime()) / 1000.0;
}

double RQServerTime::timeIntervalSinceDate(const RQDate &date)
{
    return timeIntervalSinceDate(date.date());
}

double RQServerTime::timeIntervalSinceDate(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return timeIntervalSinceDate(value.toString());
    case QMetaType::QDateTime:
        return timeIntervalSinceDate(value.toDateTime());
    default:
        if (value.isValid() && value.metaType() == QMetaType::fromType<RQDate>())
            return timeIntervalSinceDate(value.value<RQDate>());
        return 0;
    }
}
