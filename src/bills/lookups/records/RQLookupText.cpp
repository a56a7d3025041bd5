#include "RQLookupText.h"

#include "RQMoney.h"

#include <QDateTime>
#include <QLocale>

QString RQLookupText::valueText(const QJsonValue &value)
{
    if (value.isDouble()) {
        if (const std::optional<RQMoney> money = RQMoney::fromJson(value))
            return money->groupedText();
        return QString();
    }
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

QString RQLookupText::valueText(const QJsonObject &row, const QString &key)
{
    return valueText(row.value(key));
}

QString RQLookupText::taxRateText(const QString &name)
{
    bool ok = false;
    const double rate = QLocale::c().toDouble(name.trimmed(), &ok);
    if (!ok)
        return name;
    return QLocale::c().toString(rate, 'g', 15) + QLatin1Char('%');
}

QString RQLookupText::amountText(const QString &amount)
{
    if (const std::optional<RQMoney> money = RQMoney::fromText(amount))
        return money->groupedText();
    return amount;
}

QString RQLookupText::amountOrZeroText(const QString &amount)
{
    if (const std::optional<RQMoney> money = RQMoney::fromText(amount))
        return money->groupedText();
    return QStringLiteral("0.00");
}

QString RQLookupText::dateText(const QString &date, bool withTime)
{
    const QString text = date.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyyMMddHHmmss", "yyyy/MM/dd HH:mm:ss"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    }
    for (const char *format : {"yyyy-MM-dd", "yyyyMMdd", "yyyy/MM/dd", "yyyy.MM.dd"}) {
        const QDate day = QDate::fromString(text, QLatin1String(format));
        if (day.isValid())
            return withTime ? day.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                            : day.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return QStringLiteral("—");
}
