/*
 * Declares a report page that is at once its list's data source and delegate and a listener for
 * page changes. Its state has two halves: the question, made of order, period and chosen bill
 * types, and the last accepted answer with the rows made from it. requestData joins them, reading
 * the first and, through its callback, replacing the second. The accessors only read this state.
 */
#pragma once

#include "Approvals.h"
#include "BaseViewController.h"
#include "MultipleOptionsResult.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "ReportRequestTicket.h"
#include "SegmentViewControllerDelegate.h"

#include <memory>
#include <optional>

class ApprovalTimeTopViewCell;
class CircleView;
class QLabel;
class RQSegmentedControl;
class RQTableView;
class ReportHudCounter;
class SegmentViewController;

// Its object carries the chosen bill types as a MultipleOptionsResult.
inline constexpr char kApprovaTimeUpdateDimNameNotification[] = "kApprovaTimeUpdateDimNameNotification";

// One page of the approval-time report ("当月", "当季", "当年" by tag 0, 1, 2): the user's average
// time per approval in a ring, the company's average, the user's rank and at most ten approvers
// of the ranking ("TOP 10" or "LAST 10"), limited to the chosen bill types.
class ApprovalTimeViewComtroller : public BaseViewController,
                                   public SegmentViewControllerDelegate,
                                   public RQTableViewDataSource,
                                   public RQTableViewDelegate
{
    Q_OBJECT
public:
    // A ranking row as finished text, made once per answer, so that drawing a cell while scrolling
    // needs no formatting.
    struct Row {
        bool medal = false;
        // The position counted from 1, filled in even when a medal is shown in its place.
        QString number;
        QString name;
        QString time;
    };

    // The counter is shared with the other pages and must not be null, as requestData uses it
    // without a test.
    ApprovalTimeViewComtroller(qint64 tag, std::shared_ptr<ReportHudCounter> hud, QWidget *parent = nullptr);

    static SegmentViewController *segmentViewController();

    QString bottomOrderType() const { return m_bottomOrderType; }
    QString topTimeDim() const { return m_topTimeDim; }
    // Empty until bill types are chosen; an empty choice does not clear it.
    const std::optional<MultipleOptionsResult> &result() const { return m_result; }
    // Empty until the first answer is accepted, and kept when a later request fails.
    const std::optional<Approvals> &approvals() const { return m_approvals; }
    QList<Row> rows() const { return m_rows; }
    QLabel *topLabel() const { return m_topLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }
    QLabel *rankLabel() const { return m_rankLabel; }
    ApprovalTimeTopViewCell *topView() const { return m_topView; }
    QWidget *billTypeBar() const;
    QLabel *billTypeLabel() const;
    RQSegmentedControl *orderSwitch() const { return m_orderSwitch; }
    CircleView *circleView() const { return m_circleView; }
    RQTableView *tableView() const { return m_tableView; }
    // The ranking's rows as the list shows them.
    QList<QWidget *> rowWidgets() const;

    // Call it only once the view has loaded, since the answer is written straight into the labels
    // and the list.
    void requestData();
    // A tap on a ranking row does nothing.
    void didSelectDataAtIndex(int row) { Q_UNUSED(row); }
    void segmentViewControllerDidSelectedIndex(SegmentViewController *controller, quint64 index) override;

    // The ranking list.
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateLabelView();
    void reloadRows();
    void setUpTableView(const QRect &frame);
    void setUpLabelView(int diameter);
    void setUpTopView(int width);
    void setUpBottomView(int screenWidth, int screenHeight);
    void openBillTypeChooser();
    void updateDimName(const QVariant &object);

    std::shared_ptr<ReportHudCounter> m_hud;
    // "D" asks for the top ten and "A" for the last ten; it also decides whether reloadRows gives
    // medals.
    QString m_bottomOrderType = QStringLiteral("D");
    QString m_topTimeDim = QStringLiteral("CM");
    std::optional<MultipleOptionsResult> m_result;
    std::optional<Approvals> m_approvals;
    // Rebuilt as a whole by reloadRows, which then has the list reload; changing it elsewhere
    // needs the same reload.
    QList<Row> m_rows;
    // Marks the latest request of this page, so that answers to earlier ones are dropped.
    ReportRequestTicket m_ticket;
    // The views below are made in viewDidLoad and are null before it.
    CircleView *m_circleView = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
    QLabel *m_captionLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    QLabel *m_rankLabel = nullptr;
    ApprovalTimeTopViewCell *m_topView = nullptr;
    RQSegmentedControl *m_orderSwitch = nullptr;
    RQTableView *m_tableView = nullptr;
};
