#pragma once

#include "BaseTableViewController.h"
#include "CabinInfoEntity.h"
#include "RQFlightData.h"

#include <memory>

#include "RQTicketHeadTableView.h"

// The cabins of the flight chosen for one leg: the flight's segments at the head and one row per
// cabin offer. Booking a cabin (after a price check where the offer asks for one) makes it the
// leg's flight and goes on to the next leg's results or, after the last leg, to the confirmation;
// a new trip first offers the trip plans that overlap the flight.
class RQChooseAirTicketViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQChooseAirTicketViewController");

    // The state is shared with the result screens; tag is the leg (0 the first).
    RQChooseAirTicketViewController(std::shared_ptr<RQFlightData> flightData, int tag, const CabinInfoEntity &flight,
                                    QWidget *parent = nullptr);

    const CabinInfoEntity &dataSource() const { return m_dataSource; }
    const std::shared_ptr<RQFlightData> &flightData() const { return m_flightData; }
    RQFlightData::Leg tripData() const { return m_tripData; }
    const QString &availableJourney() const { return m_availableJourney; }
    RQTicketHeadTableView *headView() const { return m_headView; }

    void bookBtnClick(int row);
    void tipsBtnClick(int row);
    void finishBookTicketWithIndexPathRow(int row);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    void initViews();
    void requestFlightData();
    void tripTimeBudget();
    void chooseTripWithPushController();
    void pushConfirm(const RQFlightData &data);
    QString beginDate() const;
    QString endData() const;

    std::shared_ptr<RQFlightData> m_flightData;
    int m_tag = 0;
    CabinInfoEntity m_dataSource;
    RQFlightData::Leg m_tripData;
    QString m_availableJourney;
    QPointer<RQTicketHeadTableView> m_headView;
};
