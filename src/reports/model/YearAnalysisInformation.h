#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>

// One year of budget execution: amount A, the budget B and amounts C, D and E by month and by
// quarter. The actual amount ("实际数") of a month or quarter is A + C + D + E; rates are actual
// over budget (0 where the budget is 0), plain fractions.
class YearAnalysisInformation
{
public:
    QString YEARNAME;
    QString DIMACCOUNTNAME;
    QString DIMSUBJECTNAME;
    // Index 0 is month 1 / quarter 1; amounts are A, B, C, D, E in this order.
    std::array<std::array<double, 12>, 5> months{};
    std::array<std::array<double, 4>, 5> quarters{};

    enum Amount { A = 0, B, C, D, E };

    // Reads the reply keys "YEARNAME", "AM1" … "EM12", "AQ1" … "EQ4"; missing keys stay 0.
    static YearAnalysisInformation fromJson(const QJsonObject &object);
    static YearAnalysisInformation placeholder(qint64 year);

    qint64 year() const { return YEARNAME.toLongLong(); }
    double monthActual(int index) const;
    double quarterActual(int index) const;
    double RM(int month) const;   // 1 … 12
    double RQ(int quarter) const; // 1 … 4
    double yearActual() const;
    double yearBudge() const;
    double yearRate() const;

    QList<double> amArray() const;
    QList<double> bmArray() const;
    QList<double> rmArray() const;
    QList<double> aqArray() const;
    QList<double> bqArray() const;
    QList<double> rqArray() const;
    // What the bars of "实际数" show: A + C + D + E of each month / quarter.
    QList<double> actualMonthArray() const;
    QList<double> actualQuarterArray() const;
};
