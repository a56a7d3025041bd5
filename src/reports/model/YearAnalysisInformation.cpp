#include "YearAnalysisInformation.h"

#include "RQEntityMapper.h"

namespace {

const char kLetters[] = {'A', 'B', 'C', 'D', 'E'};

double amountOf(const QJsonObject &object, const QString &key)
{
    const QVariant value = RQEntityMapper::convertJsonValue(object.value(key), QMetaType::fromType<double>());
    return value.isValid() ? value.toDouble() : 0.0;
}

double rate(double actual, double budget)
{
    return budget == 0 ? 0.0 : actual / budget;
}

} // namespace

YearAnalysisInformation YearAnalysisInformation::fromJson(const QJsonObject &object)
{
    YearAnalysisInformation info;
    const QJsonValue year = object.value(QLatin1String("YEARNAME"));
    info.YEARNAME = year.isDouble() ? QString::number(year.toInteger()) : year.toString();
    info.DIMACCOUNTNAME = object.value(QLatin1String("DIMACCOUNTNAME")).toString();
    info.DIMSUBJECTNAME = object.value(QLatin1String("DIMSUBJECTNAME")).toString();
    for (int letter = 0; letter < 5; ++letter) {
        for (int m = 0; m < 12; ++m)
            info.months[letter][m] = amountOf(object, QStringLiteral("%1M%2").arg(QLatin1Char(kLetters[letter])).arg(m + 1));
        for (int q = 0; q < 4; ++q)
            info.quarters[letter][q] = amountOf(object, QStringLiteral("%1Q%2").arg(QLatin1Char(kLetters[letter])).arg(q + 1));
    }
    return info;
}

YearAnalysisInformation YearAnalysisInformation::placeholder(qint64 year)
{
    YearAnalysisInformation info;
    info.YEARNAME = QString::number(year);
    return info;
}

double YearAnalysisInformation::monthActual(int index) const
{
    return months[A][index] + months[C][index] + months[D][index] + months[E][index];
}

double YearAnalysisInformation::quarterActual(int index) const
{
    return quarters[A][index] + quarters[C][index] + quarters[D][index] + quarters[E][index];
}

double YearAnalysisInformation::RM(int month) const
{
    return month < 1 || month > 12 ? 0.0 : rate(monthActual(month - 1), months[B][month - 1]);
}

double YearAnalysisInformation::RQ(int quarter) const
{
    return quarter < 1 || quarter > 4 ? 0.0 : rate(quarterActual(quarter - 1), quarters[B][quarter - 1]);
}

double YearAnalysisInformation::yearActual() const
{
    double sum = 0;
    for (int q = 0; q < 4; ++q)
        sum += quarterActual(q);
    return sum;
}

double YearAnalysisInformation::yearBudge() const
{
    return quarters[B][0] + quarters[B][1] + quarters[B][2] + quarters[B][3];
}

double YearAnalysisInformation::yearRate() const
{
    return rate(yearActual(), yearBudge());
}

QList<double> YearAnalysisInformation::amArray() const { return QList<double>(months[A].begin(), months[A].end()); }
QList<double> YearAnalysisInformation::bmArray() const { return QList<double>(months[B].begin(), months[B].end()); }
QList<double> YearAnalysisInformation::aqArray() const { return QList<double>(quarters[A].begin(), quarters[A].end()); }
QList<double> YearAnalysisInformation::bqArray() const { return QList<double>(quarters[B].begin(), quarters[B].end()); }

QList<double> YearAnalysisInformation::rmArray() const
{
    QList<double> rates;
    for (int m = 1; m <= 12; ++m)
        rates << RM(m);
    return rates;
}

QList<double> YearAnalysisInformation::rqArray() const
{
    QList<double> rates;
    for (int q = 1; q <= 4; ++q)
        rates << RQ(q);
    return rates;
}

QList<double> YearAnalysisInformation::actualMonthArray() const
{
    QList<double> values;
    for (int m = 0; m < 12; ++m)
        values << monthActual(m);
    return values;
}

QList<double> YearAnalysisInformation::actualQuarterArray() const
{
    QList<double> values;
    for (int q = 0; q < 4; ++q)
        values << quarterActual(q);
    return values;
}
