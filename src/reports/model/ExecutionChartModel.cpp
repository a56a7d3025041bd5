#include "ExecutionChartModel.h"

#include <algorithm>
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
