#pragma once

#include "BaseChartViewController.h"
#include "ExecutionChartModel.h"

class QLabel;

// Execution rates in percent, one line per year group; every redraw builds a fresh chart.
class LineCharViewController : public BaseChartViewController
{
    Q_OBJECT
public:
    explicit LineCharViewController(QWidget *parent = nullptr);

    const ExecutionChartModel &seriesModel() const { return m_model; }
    // The left axis' range of the last redraw.
    double axisMax() const { return m_axisMax; }

protected:
    void viewDidLoad() override;
    void analysisDatas() override;

private:
    ExecutionChartModel m_model;
    double m_axisMax = 0;
};
