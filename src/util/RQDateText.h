#pragma once

#include <QDateTime>
#include <QString>

#include "RQDate.h"

// Date texts read with the best-effort parser of RQDate and written again.
class RQDateText
{
public:
    // The date the text holds; the current moment when it holds none.
    static RQDate rqdate(const QString &text);
    // "yyyy-MM-dd" of rqdate (today for a text that is not a date).
    static QString dateString(const QString &text);
    // rqdate written with the pattern ("zh_CN").
    static QString dateStringWithDateFormat(const QString &text, const QString &pattern);
    // The text read with one pattern and written with the other, in the device's locale; a null
    // text when it does not match the first pattern.
    static QString formatDateStringFromFormat(const QString &text, const QString &fromFormat, const QString &toFormat);
    // "周日" … "周六"; the empty text for an invalid date.
    static QString stringOfChineseWeekdayWithDate(const QDateTime &date);
};
