#include "ExecutionChartModel.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using ValueOf = std::function<double(const YearAnalysisInformation *record, qint64 position)>;

ExecutionChartModel build(const ExecutiveInformation &info, qint64 mode, qint64 yearsToShow, const ValueOf &monthly,
                          const ValueOf &quarterly, const std::function<double(const YearAnalysisInformation &)> &yearly)
{
    ExecutionChartModel model;
    const QList<YearAnalysisInformation> years = info.yearsArray();
    if (years.isEmpty())
        return model;
    if (mode == 1) {
        ExecutionChartModel::Series only{QStringLiteral("%1 - %2").arg(info.minYear()).arg(info.maxYear()),
                                         ExecutionChartModel::groupColor(0), {}, {}};
        for (const YearAnalysisInformation &year : years) {
            model.categories << year.YEARNAME;
            only.values << yearly(year);
        }
        model.series << only;
        return model;
    }
    const qint64 positions = mode == 0 ? 12 : (mode == 2 ? 4 : 0);
    for (qint64 p = 0; p < positions; ++p)
        model.categories << (mode == 0 ? QStringLiteral("%1月").arg(p + 1) : QStringLiteral("Q%1").arg(p + 1));
    const qint64 thisYear = ExecutiveInformation::thisYear();
    for (qint64 g = 0; g < yearsToShow; ++g) {
        ExecutionChartModel::Series group{QStringLiteral("%1年").arg(thisYear - g), ExecutionChartModel::groupColor(g), {}, {}};
        const YearAnalysisInformation *record = info.recordOfYear(years, thisYear - g);
        for (qint64 p = 0; p < positions; ++p)
            group.values << (record ? (mode == 0 ? monthly(record, p) : quarterly(record, p)) : 0.0);
        model.series << group;
    }
    return model;
}

} // namespace

double ExecutionChartModel::largestValue() const
{
    double largest = 0;
    for (const Series &s : series) {
        for (double v : s.values)
            largest = std::max(largest, v);
    }
    return largest;
}

QColor ExecutionChartModel::groupColor(qint64 group)
{
    switch (group) {
    case 0: return QColor(0x25, 0xA9, 0xFF);
    case 1: return QColor(73, 160, 18);
    case 2: return QColor(255, 255, 0);
    default: return QColor(160, 160, 160);
    }
}

ExecutionChartModel ExecutionChartModel::barModel(const ExecutiveInformation &info, qint64 mode, qint64 yearsToShow, bool showActual)
{
    ExecutionChartModel model = build(
        info, mode, yearsToShow,
        [showActual](const YearAnalysisInformation *r, qint64 p) { return showActual ? r->monthActual(int(p)) : r->months[YearAnalysisInformation::B][p]; },
        [showActual](const YearAnalysisInformation *r, qint64 p) { return showActual ? r->quarterActual(int(p)) : r->quarters[YearAnalysisInformation::B][p]; },
        [showActual](const YearAnalysisInformation &r) { return showActual ? r.yearActual() : r.yearBudge(); });
    if (model.isEmpty())
        return model;
    const ReportUnit unit = ReportUnit::forValue(model.largestValue());
    model.unit = unit.name;
    for (Series &s : model.series) {
        for (double &v : s.values) {
            v *= unit.factor;
            s.texts << ReportUnit::chartAmountText(v);
        }
    }
    return model;
}

ExecutionChartModel ExecutionChartModel::lineModel(const ExecutiveInformation &info, qint64 mode, qint64 yearsToShow)
{
    ExecutionChartModel model = build(
        info, mode, yearsToShow, [](const YearAnalysisInformation *r, qint64 p) { return r->RM(int(p) + 1) * 100; },
        [](const YearAnalysisInformation *r, qint64 p) { return r->RQ(int(p) + 1) * 100; },
        [](const YearAnalysisInformation &r) { return r.yearRate() * 100; });
    for (Series &s : model.series) {
        for (double v : std::as_const(s.values))
            s.texts << ReportUnit::rateText(v);
    }
    return model;
}

namespace {

QList<ExecutionChartModel::AxisLabel> executionAxis(double top, const std::function<QString(double)> &text)
{
    if (!(top > 0) || !std::isfinite(top))
        top = 1.0;
    // About six steps: a sixth of the axis rounded up at its first digit, 6 to 9 up to the next
    // power of ten (1.34 gives 2, 21.3 gives 30, 625 gives 1000).
    const double raw = top / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double digit = std::ceil(raw / magnitude - 1e-9);
    const double step = (digit > 5 ? 10 : digit) * magnitude;
    QList<ExecutionChartModel::AxisLabel> labels;
    // The figures stop at the top; the axis itself ends there, between two figures or on one.
    for (int i = 0; i * step <= top * (1 + 1e-9); ++i) {
        // Whole multiples, so 0.1 steps do not drift to 0.30000000000000004.
        const double value = std::round(i * step / magnitude * 1000) / 1000 * magnitude;
        labels.append({value, text(value)});
    }
    return labels;
}

QLocale executionAxisLocale()
{
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped;
}

} // namespace

QList<ExecutionChartModel::AxisLabel> ExecutionChartModel::barAxis(double top)
{
    return executionAxis(top, [](double value) { return executionAxisLocale().toString(value, 'f', 2); });
}

QList<ExecutionChartModel::AxisLabel> ExecutionChartModel::lineAxis(double top)
{
    return executionAxis(top, [](double value) {
        QString text = executionAxisLocale().toString(value, 'f', 1);
        if (text.endsWith(QLatin1String(".0")))
            text.chop(2);
        return text + QStringLiteral(" %");
    });
}
