#pragma once

#include "BaseViewController.h"
#include "CompanyLoanEntity.h"
#include "LoanShowData.h"
#include "MultipleOptionsResult.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "ReportRequestTicket.h"
#include "SegmentViewControllerDelegate.h"

#include <memory>
#include <optional>

class AnalysisCompanySelectView;
class CircleView;
class QLabel;
class RQTableView;
class ReportHudCounter;
class SegmentViewController;

// One page of the personal-loan report (loanType 0) or the employee-debt report (1): "年度" (tag
// 0) or "累积" (tag 1). A ring shows the unpaid share of the total loans over the rows of
// amounts; the debt report lists at most ten debtors and lets the user choose the department.
// A row opens the loan bills behind it.
class LoanViewController : public BaseViewController,
                           public SegmentViewControllerDelegate,
                           public RQTableViewDataSource,
                           public RQTableViewDelegate
{
    Q_OBJECT
public:
    LoanViewController(qint64 loanType, qint64 tag, std::shared_ptr<ReportHudCounter> hud, QWidget *parent = nullptr);

    static SegmentViewController *segmentViewControllerWithType(qint64 loanType);

    qint64 loanType() const { return m_loanType; }
    const QList<LoanShowData> &loanShowDatas() const { return m_rows; }
    const std::optional<MultipleOptionsResult> &result() const { return m_result; }
    QLabel *topLabel() const { return m_topLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }
    CircleView *circleView() const { return m_circleView; }
    AnalysisCompanySelectView *companyView() const { return m_companyView; }
    RQTableView *tableView() const { return m_tableView; }
    // The rows as the list shows them.
    QList<QWidget *> rowWidgets() const;
    double ratio() const { return m_ratio; }

    void requestData();
    void didSelectDataAtIndex(int row);
    void segmentViewControllerDidSelectedIndex(SegmentViewController *controller, quint64 index) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void updateLabelView(const PersonalLoanEntity &entity);
    void setUpLabelView(int diameter);
    void setUpTableView(const QRect &frame);
    void openDepartmentChooser();
    QString timedim() const { return tag() == 0 ? QStringLiteral("YEAR") : QStringLiteral("ALL"); }

    qint64 m_loanType = 0;
    std::shared_ptr<ReportHudCounter> m_hud;
    std::optional<MultipleOptionsResult> m_result;
    std::optional<CompanyLoanEntity> m_companyLoanEntity;
    QList<LoanShowData> m_rows;
    ReportRequestTicket m_ticket;
    double m_ratio = 0;
    CircleView *m_circleView = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    AnalysisCompanySelectView *m_companyView = nullptr;
    RQTableView *m_tableView = nullptr;
};
