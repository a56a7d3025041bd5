#include "RQLookupText.h"

#include "RQDate.h"
#include "RQMoney.h"

#include <QLocale>

QString RQLookupText::valueText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 2);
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
    double rate = QLocale::c().toDouble(name.trimmed(), &ok);
    if (!ok)
        rate = 0;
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
    const RQDate read = RQDate::dateWithBestRecognizedDateStringIfAny(date);
    if (!read.hasDate())
        return QStringLiteral("—");
    return withTime ? read.dateStringWithFormatyyyyMMddHHmmss() : read.dateString();
}
