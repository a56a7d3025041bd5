#pragma once

#include "BaseTableViewController.h"
#include "MyTripEntityList.h"
#include "MyTripEntityParam.h"
#include "SWTableViewCell.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class MyTripListCell;

// "我的行程": the user's trip plans, unsent ones merged into the first page, paged and
// screened; a tap opens the plan. Given a selection block it is the trip chooser ("选择行程单")
// of bookings and of a node's move: rows get a selection button, the caller's plan is shown
// first (or left out), and the bottom button hands the chosen plans back. Query modes: 0 my
// trips, 1 a plan for a reimbursement, 2 the plan of a new booking, 3 of a rebooked ticket,
// 4 the plan a node moves to.
class TripPlanListViewController : public BaseTableViewController, public SWTableViewCellDelegate
{
    Q_OBJECT
public:
    using SelectedBlock = std::function<void(TripPlanListViewController *screen, const QList<MyTripEntity> &chosen)>;

    explicit TripPlanListViewController(quint64 queryType = 0, QWidget *parent = nullptr);
    ~TripPlanListViewController() override;

    quint64 serviceQuertType() const { return m_uiQueryType; }
    const MyTripEntityList &dataSource() const { return m_dataSource; }
    MyTripEntityParam &requestParam() { return m_requestParam; }
    void setRequestParam(const MyTripEntityParam &param) { m_requestParam = param; }
    void setCellSelectedBlock(SelectedBlock block) { m_cellSelectedBlock = std::move(block); }
    bool isChooser() const { return bool(m_cellSelectedBlock); }
    // Only a server plan becomes the current one; a local plan or none changes nothing.
    void setCurrentItineraryEntity(const ItineraryEntity &plan, bool isMutilSelected = false);
    void setCurrentItineraryEntityDisplay(bool display) { m_currentItineraryEntityDisplay = display; }
    const std::optional<MyTripEntity> &currentTripEntity() const { return m_currentTripEntity; }
    const QList<MyTripEntity> &selectedArray() const { return m_selectedArray; }
    QWidget *bottomButtonView() const { return m_bottomButtonView; }

    void reloadUIDataWithLoadingAnimation(bool animated);
    void pressSelectedButtonWithEntity(const MyTripEntity &entry);
    void pressOKButton();
    void deleteLocalTripWithEntity(const MyTripEntity &entry);
    // The row of an entry on screen (section by section), or null.
    MyTripListCell *cellForEntry(qsizetype index) const;

    void viewWillAppear(bool animated) override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    bool showsCurrent() const { return m_currentTripEntity && m_currentItineraryEntityDisplay; }
    // The entry of a section: the current plan first when shown.
    const MyTripEntity *entryOfSection(int section) const;
    bool isChosen(const MyTripEntity &entry) const;
    void updateBottomView();

    quint64 m_uiQueryType = 0;
    MyTripEntityList m_dataSource;
    MyTripEntityParam m_requestParam;
    SelectedBlock m_cellSelectedBlock;
    bool m_isMutilSelected = false;
    std::optional<MyTripEntity> m_currentTripEntity;
    bool m_currentItineraryEntityDisplay = true;
    QList<MyTripEntity> m_selectedArray;
    bool m_needReloadData = true;
    quint64 m_nextPage = 1;
    QWidget *m_bottomButtonView = nullptr;
};

// What the trip list in a choosing role hands back: itself (its opener pops or replaces it) and
// the plans picked.
struct TripPlanChoice
{
    QPointer<TripPlanListViewController> screen;
    QList<MyTripEntity> chosen;
};

