#pragma once

#include "BaseTableViewController.h"
#include "CabinInfoEntityList.h"
#include "FlightFilterOptions.h"
#include "RQFlightData.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

class FlightFilterView;
class RQResultTopView;

// The flights of one leg: the day bar (previous, day, next), the list, and the sort bar (price,
// take-off time, duration). A chosen flight becomes the leg's flight and opens its cabins.
class RQTicketQueryResultViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQTicketQueryResultViewController");
    static inline const QString kCabinScreenName = QStringLiteral("RQChooseAirTicketViewController");

    // The state is shared with the cabin list screens and the following result screens; tag is
    // the leg searched (0 the first).
    RQTicketQueryResultViewController(std::shared_ptr<RQFlightData> data, int tag, QWidget *parent = nullptr);

    const CabinInfoEntityList &entityList() const { return m_entityList; }
    const CabinInfoEntityList &displayList() const { return m_displayList; }
    RQFlightData::Leg tripData() const { return m_tripData; }
    QPushButton *centerBtn() const { return m_centerBtn; }
    FlightFilterOptions::Selection selectedIndexs() const { return m_selectedIndexs; }

    void requestFlyListData();
    void pressPreviousDay();
    void pressNextDay();
    void priceBtnClick();
    void timeBtnClick();
    void costTimeBtnClick();
    // Opens the filter panel with the last choices over all flights of the search.
    FlightFilterView *siftBtnClick();
    // The home button: "确定要直接退回首页?".
    void pressRightBarButton(QObject *sender) override;
    // The filter's result (positions in entityList): its choices are kept for the next time it
    // opens.
    void didFilterResult(const QList<qsizetype> &positions, const FlightFilterOptions::Selection &choices);
    void chooseFlightAtRow(int row);
    bool checkTakeOffTimeIsAfterPreFlightLandingTimeWithSelectedFlightEntity(const FlightsEntity &flight) const;

protected:
    void viewDidLoad() override;
    void refreshViewBeginRefreshingAction(qint64 action) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void initViews();
    void updataCenterBtnTitle();
    void deleteTableViewDatas();
    void centerDateBtnClick();
    void sortDisplayList(bool descending, const std::function<double(const CabinInfoEntity &)> &key);
    // displayList from the rows it shows, so that its records are those of entityList.
    void rebuildDisplayList();
    // The cabin screen fetched the whole offer list of the flight at that position.
    void takeFetchedOffers(quint64 generation, qsizetype position, const CabinInfoEntity &flight);
    void setBarsEnabled(bool enabled);

    std::shared_ptr<RQFlightData> m_data;
    int m_tag = 0;
    RQFlightData::Leg m_tripData;
    bool m_isPrice = false;
    bool m_isTime = false;
    bool m_isTimeLong = false;
    CabinInfoEntityList m_entityList;
    CabinInfoEntityList m_displayList;
    // The position in m_entityList of each flight shown.
    QList<qsizetype> m_displayRows;
    // Counts the lists searched: an answer for an older list is dropped.
    quint64 m_generation = 0;
    FlightFilterOptions::Selection m_selectedIndexs;
    QPointer<RQResultTopView> m_dayBar;
    QPointer<QWidget> m_topView;
    QPointer<QWidget> m_bottomView;
    QPointer<QPushButton> m_centerBtn;
};
