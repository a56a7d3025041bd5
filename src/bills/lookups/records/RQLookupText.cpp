#include "RQLookupText.h"

#include "RQMoney.h"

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
