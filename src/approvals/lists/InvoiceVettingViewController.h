#pragma once

#include "BaseTableViewController.h"
#include "InvoiceEntityList.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCellDelegate.h"
#include "RQIVFilterEntity.h"
#include "RQNotificationCenter.h"
#include "SegmentViewController.h"

#include <memory>
#include <QPointer>
#include <QStringList>

struct RQNotification;

// "kNotificationInvoiceVettingSearch" reloads both pages; an RQIVFilterEntity as its object also
// sets their filter.
//
// One page of the approval screen: the to-do list (type 0, "未审批") with selection, batch
// agree and return, or the done list (type 1, "已审批"). Rows open the bill as a workflow task.
class InvoiceVettingViewController : public BaseTableViewController, public RQInvoiceVettingCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaxBatchCount = 15;

    explicit InvoiceVettingViewController(qint64 type, std::shared_ptr<RQIVFilterEntity> filterEntity,
                                          QWidget *parent = nullptr);

    // The approval screen "审批" with its two pages sharing one filter.
    static SegmentViewController *segmentInvoiceVettingViewController();

    qint64 type() const { return m_type; }
    const InvoiceEntityList &dataSource() const { return m_dataSource; }
    // Main ids of the selected rows, in selection order.
    QStringList selectedIds() const { return m_selectedIds; }
    std::shared_ptr<RQIVFilterEntity> filterEntity() const { return m_filterEntity; }
    RQInvoiceVettingBottomView *vettingBottomView() const { return m_vettingBottomView; }
    void setSegmentedControlHost(SegmentViewController *container) { m_container = container; }

    // What a load that succeeds does with the HUD: the page's loads show the reply's text (none
    // only dismisses it); the reload after a trip plan changed on another screen leaves that
    // screen's message.
    enum class HudOnSuccess { Show, Keep };

    void reloadUIDataWithAnimation(bool animated, HudOnSuccess hud = HudOnSuccess::Show);
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressAgreeButton();
    void pressTuihuiButton();
    void pressSelectedButton();
    void pressRightBarButton(QObject *sender) override;
    void toggleSelectionAtRow(int row);
    // The segment title the page shows now.
    QString segmentTitle() const;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    void cellDidPressShowAllButton(RQInvoiceVettingCell *cell, RQBaseButton *button) override;
    void cellDidPressSelectedButton(RQInvoiceVettingCell *cell, RQBaseButton *button) override;

protected:
    void viewDidLoad() override;

private:
    void notificationReloadData(const RQNotification &notification);
    void notificationTripPlanChanged();
    void updateUIDisplay();
    void updateHeaderView();
    void updateBottomView();
    QList<BillFlowApp> selectedTasks() const;

    qint64 m_type = 0;
    InvoiceEntityList m_dataSource;
    QStringList m_selectedIds;
    std::shared_ptr<RQIVFilterEntity> m_filterEntity;
    QPointer<RQInvoiceVettingBottomView> m_vettingBottomView;
    QPointer<SegmentViewController> m_container;
    // First-page requests sent so far, and whether one went out in this turn of the event loop:
    // a change notice and the page's own reload after the same action make one request.
    quint64 m_firstPageRequests = 0;
    bool m_firstPageSentThisTurn = false;
    // The header refresh under way follows a return from this page.
};
