#pragma once

#include "BaseChartViewController.h"
#include "ExecutionChartModel.h"

#include <functional>

class BalloonMarker;
class QLabel;

// Actual amounts or budgets of up to three years as grouped bars by month, quarter or year, in a
// unit chosen from the largest value; a tapped bar shows its value in a balloon.
class BarChartViewController : public BaseChartViewController
{
    Q_OBJECT
public:
    explicit BarChartViewController(QWidget *parent = nullptr);

    // Told the unit of every redraw with data (the analysis screen shows it above the chart).
    void setUnitHandler(std::function<void(const QString &unit)> handler) { m_unitHandler = std::move(handler); }

    // What the last redraw drew.
    const ExecutionChartModel &seriesModel() const { return m_model; }
    BalloonMarker *marker() const { return m_marker; }
    // Selects the bar of the group at the position as a tap would.
    void selectBar(int group, int position);

protected:
    void viewDidLoad() override;
    void analysisDatas() override;

private:
    BalloonMarker *m_marker = nullptr;
    ExecutionChartModel m_model;
    std::function<void(const QString &)> m_unitHandler;
};
