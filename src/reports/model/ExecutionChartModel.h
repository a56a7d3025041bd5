#pragma once

#include "ExecutiveInformation.h"
#include "ReportUnit.h"

#include <QColor>
#include <QStringList>

// What an execution chart draws, without pixels: the x labels, one series per year group with
// its label, colour and values, and (bars) the unit the values were scaled to. Mode 0 months,
// 1 years, 2 quarters.
class ExecutionChartModel
{
public:
    struct Series {
        QString label;
        QColor color;
        QList<double> values;
        // The label over each value, as the chart prints it.
        QStringList texts;
    };

    // A figure of the left axis and how it reads.
    struct AxisLabel {
        double value = 0;
        QString text;
    };

    QStringList categories;
    QList<Series> series;
    QString unit;
    bool isEmpty() const { return series.isEmpty(); }
    double largestValue() const;

    // Actual amounts (A + C + D + E) or budgets, scaled to the unit the largest value asks for.
    static ExecutionChartModel barModel(const ExecutiveInformation &info, qint64 mode, qint64 yearsToShow, bool showActual);
    // Execution rates in percent.
    static ExecutionChartModel lineModel(const ExecutiveInformation &info, qint64 mode, qint64 yearsToShow);

    static QColor groupColor(qint64 group);

    // The figures of a left axis from 0 to top (1 when top is not above 0): round steps of about a
    // sixth of it, none above the top.
    // Bars read as the unit above the chart with two decimals and thousands grouped
    // ("1,250.00"); lines read percent with at most one decimal ("12.5 %", "50 %").
    static QList<AxisLabel> barAxis(double top);
    static QList<AxisLabel> lineAxis(double top);
};
