#pragma once

#include "BaseChartViewController.h"
#include "ExecutionChartModel.h"

class QChartView;
class QLabel;

// Execution rates in percent, one line per year group; every redraw builds a fresh chart.
class LineCharViewController : public BaseChartViewController
{
    Q_OBJECT
public:
    explicit LineCharViewController(QWidget *parent = nullptr);

    void reloadData() override;
    const ExecutionChartModel &seriesModel() const { return m_model; }
    QChartView *chartView() const { return m_chartView; }
    QLabel *noDataLabel() const { return m_noDataLabel; }
    // The left axis' range of the last redraw.
    double axisMax() const { return m_axisMax; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setView();
    void analysisDatas();

    QChartView *m_chartView = nullptr;
    QLabel *m_noDataLabel = nullptr;
    ExecutionChartModel m_model;
    double m_axisMax = 0;
};
