#pragma once

#include "BaseViewController.h"
#include "ComposingInformation.h"
#include "MultipleOptionsResult.h"
#include "PersonalBudgeInformation.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "TimeInformation.h"

#include <QColor>
#include <QPointer>
#include <optional>

class AnalysisCompanySelectView;
class AnalysisTimeView;
class PieCell;
class PieChartViewControllerDelegate;
class QGraphicsView;
class QLabel;
class RQTableView;

// The pie of amounts by budget subject with the total in its centre, the period line under it
// and the list of subjects. Kind 1 budget composition, 2 personal budget, 3 one subject's
// composition. Composition rows drill down: kind 1 into one subject, kinds 2 and 3 into the bills.
class PieChartViewController : public BaseViewController, public RQTableViewDataSource, public RQTableViewDelegate
{
    Q_OBJECT
public:
    struct Slice {
        QString label;
        double value = 0;
        QColor color;
    };
    struct Row {
        QString name;
        QString amount;
        QColor color;
        QString subjectId;
    };

    explicit PieChartViewController(qint64 chartType, QWidget *parent = nullptr);

    static QList<QColor> palette();
    // A slice's share as its value reads: "12.5 %", "12 %".
    static QString shareText(double percent);

    qint64 chartType() const { return m_chartType; }
    void setDelegate(PieChartViewControllerDelegate *delegate) { m_delegate = delegate; }
    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }
    void setTimeInformation(const TimeInformation &time);
    void setInformation(const ComposingInformation &information) { m_information = information; }
    void setPersonInformation(const PersonalBudgeInformation &information) { m_personInformation = information; }
    const ComposingInformation &information() const { return m_information; }
    const PersonalBudgeInformation &personInformation() const { return m_personInformation; }
    void setDepResult(const std::optional<MultipleOptionsResult> &result);
    void setOrgResult(const std::optional<MultipleOptionsResult> &result);
    const std::optional<MultipleOptionsResult> &depResult() const { return m_depResult; }
    void updateNoDataTextDescription(bool noData);
    void reloadData();

    // What the last redraw drew: the slices, the centre text ("" when no hole), the list rows.
    const QList<Slice> &slices() const { return m_slices; }
    QString centerText() const;
    bool holeShown() const { return m_holeShown; }
    const QList<Row> &rows() const { return m_rows; }
    // The list's rows as it shows them.
    QList<PieCell *> cells() const;
    RQTableView *tableView() const { return m_tableView; }
    // Where the pie is drawn, the chart view or its stand-in inside it.
    QWidget *chartArea() const { return m_chartArea; }
    QString noDataText() const;
    AnalysisTimeView *timeView() const { return m_timeView; }
    AnalysisCompanySelectView *orgView() const { return m_orgView; }
    AnalysisCompanySelectView *depView() const { return m_depView; }
    // The chart, or null when the chart module could not be loaded.
    QGraphicsView *chartView() const { return m_chartView; }

    // What a tap on list row r does.
    void didSelectDataAtIndex(int row);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTimeView();
    void analysisDatas();
    void layoutViews();
    void openChooser(AnalysisCompanySelectView *view);

    qint64 m_chartType = 1;
    qint64 m_mode = 0;
    PieChartViewControllerDelegate *m_delegate = nullptr;
    ComposingInformation m_information;
    PersonalBudgeInformation m_personInformation;
    std::optional<TimeInformation> m_timeInformation;
    std::optional<MultipleOptionsResult> m_orgResult;
    std::optional<MultipleOptionsResult> m_depResult;
    // The pie's place: the chart fills it, the centre and no-data texts lie over it.
    QWidget *m_chartArea = nullptr;
    QGraphicsView *m_chartView = nullptr;
    QLabel *m_centerLabel = nullptr;
    QLabel *m_noDataLabel = nullptr;
    AnalysisCompanySelectView *m_orgView = nullptr;
    AnalysisCompanySelectView *m_depView = nullptr;
    AnalysisTimeView *m_timeView = nullptr;
    RQTableView *m_tableView = nullptr;
    QList<Slice> m_slices;
    QList<Row> m_rows;
    bool m_holeShown = false;
    QString m_noDataText;
};
