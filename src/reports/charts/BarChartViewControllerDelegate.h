#pragma once

#include <QString>

// Told the unit of the bar chart's figures ("亿元", "万元" or "元") at every redraw with data.
class BarChartViewControllerDelegate
{
public:
    virtual ~BarChartViewControllerDelegate() = default;
    virtual void didGetUnitOfDatas(const QString &unit) = 0;
};
