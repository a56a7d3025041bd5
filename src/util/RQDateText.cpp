#include "RQDateText.h"

#include "RQDate.h"
#include "RQDateFormatter.h"

#include <QLocale>

RQDate RQDateText::rqdate(const QString &text)
{
    return RQDate::dateWithDoBestRecognizedDateString(text);
}

QString RQDateText::dateString(const QString &text)
{
    return rqdate(text).dateString();
}

QString RQDateText::dateStringWithDateFormat(const QString &text, const QString &pattern)
{
    return rqdate(text).dateStringWithDateFormat(pattern);
}

QString RQDateText::formatDateStringFromFormat(const QString &text, const QString &fromFormat, const QString &toFormat)
{
    const QDateTime date = RQDateFormatter::parse(text, fromFormat, QLocale::system());
    if (!date.isValid())
        return QString();
    return RQDateFormatter::format(date, toFormat, QLocale::system());
}

QString RQDateText::stringOfChineseWeekdayWithDate(const QDateTime &date)
{
    return RQDate::weekdayWithDate(date);
}
