#pragma once

#include "AlertViewController.h"
#include "BarChartViewControllerDelegate.h"
#include "BaseViewController.h"
#include "ExecutiveInformation.h"
#include "MultipleOptionsResult.h"
#include "PieChartViewControllerDelegate.h"
#include "RQSubjectChoiceEntityList.h"
#include "ReportRequestTicket.h"
#include "TimeInformation.h"
#include "YQMInformation.h"
#include "YearMonthPickerView.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <optional>

class AnalysisBottomView;
class AnalysisTopView;
class QLabel;
class QTimer;
class RQHTTPTask;
class RQSegmentedControl;

// The screen of the three budget analyses and of the drill-down into one subject. Kind 0 budget
// execution (a line and two bar charts), 1 budget composition, 2 personal budget, 3 one
// subject's composition (pies). Top tabs choose the figure, bottom tabs the period granularity;
// the screen builds the requests from its choices and hands the replies to its charts.
class AnalysisBaseViewController : public BaseViewController,
                                   public PieChartViewControllerDelegate,
                                   public BarChartViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kAlertSeconds = 5;
    // The cross-dissolve from one chart to the next (0.3 s; tests set 0 for an instant switch).
    static void setTransitionDuration(int ms);

    explicit AnalysisBaseViewController(qint64 chartType, QWidget *parent = nullptr);
    ~AnalysisBaseViewController() override;

    qint64 chartType() const { return m_chartType; }
    // Set before the screen is shown (the drill-down screen).
    void setSubjectId(const QString &ids) { m_subjectId = ids; }
    QString subjectId() const { return m_subjectId; }
    void setContentTitle(const QString &title) { m_contentTitle = title; }
    void setTopSelectIndex(int index) { m_topSelectIndex = index; }
    void setBottomSelectIndex(int index) { m_bottomSelectIndex = index; }
    void setTimeInformation(const TimeInformation &time) { m_timeInformation = time; }
    const TimeInformation &timeInformation() const { return m_timeInformation; }
    void setDepResult(const std::optional<MultipleOptionsResult> &result) { m_depResult = result; }

    QList<BaseViewController *> charts() const { return m_charts; }
    BaseViewController *currentViewController() const { return m_charts.value(m_topSelectIndex); }
    RQSegmentedControl *topSegment() const { return m_topSegment; }
    RQSegmentedControl *bottomSegment() const { return m_bottomSegment; }
    AnalysisTopView *topView() const { return m_topView; }
    AnalysisBottomView *bottomView() const { return m_bottomView; }
    // 0 month, 1 year, 2 quarter, from the kind and the bottom tab.
    qint64 datePickerMode() const;
    // The alert of the last adjusted period while it shows.
    AlertViewController *periodAlert() const { return m_periodAlert; }
    YearMonthPickerView *picker() const { return m_picker; }
    // While one chart dissolves into the next neither tab bar takes touches.
    bool isTransitioning() const { return m_transition != nullptr; }
    QPropertyAnimation *transitionAnimation() const { return m_transition; }

    void requestData();
    // Applies a period chosen on the picker (the rule may adjust it and tell the user).
    void yearMonthPickerViewDidSelectInfo(YearMonthPickerView *picker, const YQMInformation &info);

    // PieChartViewControllerDelegate
    void leftTimeSelectButtonPressed() override;
    void rightTimeSelectButtonPressed() override;
    void middleTimeSelectButtonPressed() override;
    void pieChartDidSelectSubjectId(const QString &subjectId, const QString &contentTitle) override;
    void pieChartDidSelectDeptIds(const MultipleOptionsResult &result) override;
    void pieChartDidSelect(const MultipleOptionsResult &result, const QString &type) override;
    bool detailCanSelect() const override { return m_topSelectIndex != 0; }
    qint64 parentTopSelectIndex() const override { return m_topSelectIndex; }

    // BarChartViewControllerDelegate: the unit shows above the chart.
    void didGetUnitOfDatas(const QString &unit) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpViews();
    void layoutViews();
    void pressTopSegment(int index);
    void pressBottomSegment(int index);
    void showChart(int index);
    // Shows the chart at the index over 0.3 seconds, the one on show fading out above it.
    void transitionToChart(int index);
    void requestExecution();
    void requestPie();
    void openPicker(qint64 pickTag, std::optional<QPair<qint64, qint64>> preselect);
    void commitPeriod(const TimeInformation &time);
    void openSubjectChooser();
    void openChooser(const QString &type);
    QString deptIds() const;
    QString orgIds() const;

    qint64 m_chartType = 0;
    QString m_subjectId;
    QString m_contentTitle;
    TimeInformation m_timeInformation;
    int m_topSelectIndex = 0;
    int m_bottomSelectIndex = 0;
    std::optional<MultipleOptionsResult> m_depResult;
    std::optional<MultipleOptionsResult> m_orgResult;
    std::optional<RQSubjectChoiceEntityList> m_subjectList;
    std::optional<ExecutiveInformation> m_executiveInformation;
    bool m_needExecutiveReload = false;
    qint64 m_minYear = 0;
    QList<BaseViewController *> m_charts;
    RQSegmentedControl *m_topSegment = nullptr;
    RQSegmentedControl *m_bottomSegment = nullptr;
    AnalysisTopView *m_topView = nullptr;
    AnalysisBottomView *m_bottomView = nullptr;
    QWidget *m_contentView = nullptr;
    QPointer<RQHTTPTask> m_operation;
    ReportRequestTicket m_ticket;
    QPointer<YearMonthPickerView> m_picker;
    QPointer<AlertViewController> m_periodAlert;
    QTimer *m_alertTimer = nullptr;
    QPointer<QPropertyAnimation> m_transition;
    QPointer<QLabel> m_transitionCover;
};
