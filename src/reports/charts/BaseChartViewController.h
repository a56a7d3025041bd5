#pragma once

#include "BaseViewController.h"
#include "ExecutiveInformation.h"

class QGraphicsView;
class QLabel;

// The base of the execution chart screens: period mode (0 months, 1 years, 2 quarters), the
// number of year groups, the record drawn and (bars) actual amounts or budgets.
class BaseChartViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit BaseChartViewController(QWidget *parent = nullptr) : BaseViewController(parent) {}

    // The chart, or null when the chart module could not be loaded.
    QGraphicsView *chartView() const { return m_chartView; }
    QLabel *noDataLabel() const { return m_noDataLabel; }

    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }
    qint64 yearsToShow() const { return m_yearsToShow; }
    void setYearsToShow(qint64 years) { m_yearsToShow = years; }
    bool showActualAmount() const { return m_showActualAmount; }
    void setShowActualAmount(bool actual) { m_showActualAmount = actual; }
    const ExecutiveInformation &information() const { return m_information; }
    // Stores the record and redraws.
    virtual void setInformation(const ExecutiveInformation &information)
    {
        m_information = information;
        reloadData();
    }
    // Redraws once the view is there; before, its loading draws.
    virtual void reloadData();
    static qint64 thisYear() { return ExecutiveInformation::thisYear(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    virtual void analysisDatas() {}
    // The centred "暂无数据" shown in place of an empty chart, over the whole view.
    void makeNoDataLabel();
    // Shows the no-data label alone, saying the charts cannot be drawn.
    void showChartsUnavailable();

    QGraphicsView *m_chartView = nullptr;
    QLabel *m_noDataLabel = nullptr;
    qint64 m_mode = 0;
    qint64 m_yearsToShow = 1;
    bool m_showActualAmount = false;
    ExecutiveInformation m_information;
};
