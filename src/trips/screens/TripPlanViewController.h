#pragma once

#include "BillFlowApp.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "ItineraryEntity.h"
#include "SWTableViewCell.h"
#include "TripPlanBottomData.h"

#include <optional>

class BaseNavigationController;
class TripPlanBottomView;
class TripPlanFooterView;
class TripPlanHeaderView;

// One trip plan: its header, its nodes by day as swipe rows, its footer and the action bar.
// A local plan (only on the device) is read from the trip store; a server plan is loaded by its
// bill number, then its workflow task. Every booking road ends here.
class TripPlanViewController : public BusinessTravelBookingBaseViewController, public SWTableViewCellDelegate
{
    Q_OBJECT
public:
    TripPlanViewController();
    ~TripPlanViewController() override;

    // The screen's own makers, for the registry's factory; every road into a plan asks the
    // registry (makeWithBillNumber, pushToBillnumber), which checks what the road hands over.
    static TripPlanViewController *tripPlanWithBillNumber(const QString &billNumber, bool isLocalData);
    static TripPlanViewController *tripPlanWithItineraryEntity(const ItineraryEntity &plan);
    // The plan's screen as the screen registry makes it; null (logged) when none is made.
    static BaseViewController *makeWithBillNumber(const QString &billNumber, bool isLocalData);
    // The registry's screen for a plan already at hand, shown as it is instead of loaded.
    static BaseViewController *makeWithItineraryEntity(const ItineraryEntity &plan);
    // Pops back to an open screen of the plan, else pushes a new one; nothing for an empty number.
    static void pushToBillnumber(const QString &billNumber, bool isLocalData, BaseNavigationController *navigation);
    // How a node of a kind withdraws its pending rebook: it asks, sends, and answers whether
    // the withdrawal went through. The flight and train order pages register theirs.
    using CancelGaiqianPress = std::function<void(const BaseTripEntity &node, const QObject *context, std::function<void(bool success)> done)>;
    static void setCancelGaiqianPress(quint32 tripType, CancelGaiqianPress press);

    const std::optional<ItineraryEntity> &dataSource() const { return m_dataSource; }
    const std::optional<BillFlowApp> &detailDataSource() const { return m_detailDataSource; }
    QString billNumber() const { return m_billNumber; }
    void setBillNumber(const QString &billNumber);
    void setIsLocalData(bool local);
    quint64 mode() const { return m_mode; }
    void setMode(quint64 mode) { m_mode = mode; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void requestData();
    void requestDetailData();
    void reloadUIData();

    // The node's swipe buttons as bits: 1 edit, 2 delete or cancel, 4 move, 8 withdraw a rebook.
    quint64 modifyTypeWithEntity(const BaseTripEntity &node) const;
    bool isMyself() const;
    bool canEditTripDateAndMemo() const;
    // The bar model of the shown plan and its task.
    TripPlanBottomData bottomData() const;
    // The plan as the bar model reads it.
    static TripPlanBottomData::Itinerary itineraryFacts(const ItineraryEntity &plan);

    TripPlanHeaderView *headerView() const { return m_headerView; }
    TripPlanFooterView *footerView() const { return m_footerView; }
    TripPlanBottomView *bottomBar() const { return m_bottomView; }

    // The bar's two checks of the shown plan, which none of its buttons runs: whether another
    // trip covers the plan's dates ("该时间段,已存在行程！", then the budget check), and whether
    // the plan's budget department may carry its total. The block hears the budget's answer.
    using CheckBlock = std::function<void(bool pass, const RQError &error)>;
    void checkTripIfExistWithResponseBlock(CheckBlock block);
    void checkTripDepartmentBudgetWithResponseBlock(CheckBlock block);

    // The resubmit guard: the action runs only while the server holds neither the plan nor a
    // node of it. The screen's own actions reload a server plan that was found; the bar's
    // submits (barSubmit) always leave the screen.
    void checkServerExistThen(std::function<void()> action, bool barSubmit = false);
    void processServerExistTripOrNodeWithError(const RQError &error);

    void pressEditTripPlanButton();
    void pressBudgeDetailButton();
    void pressDeleteNodeWithEntity(const BaseTripEntity &node);
    void pressDidMoveNodeWithEntity(const BaseTripEntity &node, std::function<void()> completion);
    void nodeOperateWithEntity(const BaseTripEntity &node, qint64 tag);

    // List.
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

    // The floating window's menu adds a node of that kind to the shown plan, after the resubmit
    // guard and the booking permission of the kind.
    void showPopView() override;
    void switchViewControllerWithType(qint64 kind) override;
    // The booking form of a kind for a node added to the shown plan: its registry name and
    // arguments; no name for a kind that adds nothing.
    std::pair<QString, QVariantMap> paramViewControllerWithType(qint64 kind) const;
    // Opens the node's booking form on a copy of the plan without the node; the shown plan stays
    // as it is until the form stores its change.
    void pressEditNodeWithEntity(const BaseTripEntity &node);

protected:
    void viewDidLoad() override;
    // A tap outside a text field ends editing; the node rows open their pages themselves.
    void handleTapGesture(const QPoint &position, QWidget *touched) override;

private:
    // reloadUIData; without reloadRows the list keeps the days and rows it has.
    void showPlan(bool reloadRows);
    const BaseTripEntity *entityWithIndexPath(const RQIndexPath &indexPath);
    // "行程提醒" naming the unsent nodes a changed server plan dropped.
    void showDroppedLocalNodes(const QStringList &dropped);
    void updateTableHeaderView();
    void updateTableFooterView();
    void updateBottomView();
    // No bar and no floating button: a plan that cannot be acted on.
    void removeBottomView();
    bool handleBarAction(TripPlanBottomData::Action action);
    void submitLocalTrip();
    void submitAddedNodes();
    void submitTuihuiChehui(bool guarded);
    void processSubmitReply(bool success, const ResponseData &response, const RQError &error);
    void oneKeyReimburse();
    void closeTrip();

    std::optional<ItineraryEntity> m_dataSource;
    std::optional<BillFlowApp> m_detailDataSource;
    QString m_billNumber;
    quint64 m_mode = 0;
    bool m_enabled = true;
    TripPlanHeaderView *m_headerView = nullptr;
    TripPlanFooterView *m_footerView = nullptr;
    TripPlanBottomView *m_bottomView = nullptr;
    QString m_approvalText;
    // The bar model of the last reload, shared by the footer and the bar.
    TripPlanBottomData m_bottomData;
};
