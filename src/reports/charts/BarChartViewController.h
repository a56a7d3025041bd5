#pragma once

#include "BaseChartViewController.h"
#include "ExecutionChartModel.h"

class BalloonMarker;
class BarChartViewControllerDelegate;
class QLabel;

// Actual amounts or budgets of up to three years as bars by month, quarter or year, the years'
// bars over one another at each position, in a unit chosen from the largest value; a tapped bar
// shows its value in a balloon. The chart starts zoomed so that about six bars are in view.
class BarChartViewController : public BaseChartViewController
{
    Q_OBJECT
public:
    explicit BarChartViewController(QWidget *parent = nullptr);

    // Told the unit of every redraw with data (the analysis screen shows it above the chart).
    void setDelegate(BarChartViewControllerDelegate *delegate) { m_delegate = delegate; }

    // What the last redraw drew.
    const ExecutionChartModel &seriesModel() const { return m_model; }
    // The horizontal zoom the last redraw started with: groups × positions / 6.
    double startZoom() const { return m_startZoom; }
    BalloonMarker *marker() const { return m_marker; }
    // Selects the bar of the group at the position as a tap would; a second tap on it, or a tap
    // beside the bars (-1), takes the balloon away.
    void selectBar(int group, int position);

protected:
    void viewDidLoad() override;
    void analysisDatas() override;

private:
    void placeMarker();

    BalloonMarker *m_marker = nullptr;
    ExecutionChartModel m_model;
    double m_startZoom = 1;
    int m_selectedGroup = -1;
    int m_selectedPosition = -1;
    BarChartViewControllerDelegate *m_delegate = nullptr;
};
