#pragma once

#include "BaseTableViewController.h"
#include "RQFlightComfirmData.h"
#include "RQQueryDelegatePerson.h"
#include "SWTableViewCell.h"
#include "TripPlanFormRows.h"

#include <QPointer>

#include "RQComfirmPriceBottomView.h"
#include "RQFlightComfirmInfoHeaderView.h"

struct RQNotification;

// "确认信息": the chosen flights with their prices, the trip fields a booking needs (applicant,
// department, reason, dates and the trip form's own fields) and the travellers. Confirming runs
// the booking checks and stores one flight node per traveller and leg into the trip plan, which
// then opens in place of the booking screens.
class RQFlightComfirmInfoViewController : public BaseTableViewController, public SWTableViewCellDelegate
{
    Q_OBJECT
public:
    enum CellType : qint64 {
        Reason = 1,
        BeginDate = 2,
        EndDate = 3,
        Applicant = 4,
        Department = 5,
        Traveller = 7,
        AddTraveller = 8,
        TripField = 1000,
        Placeholder = 999999,
    };
    static constexpr int kMaxReasonLength = 100;

    explicit RQFlightComfirmInfoViewController(QWidget *parent = nullptr);

    // Takes a copy of the booking state; a new trip starts without a return date.
    void setDataSource(const RQFlightData &data);
    const RQFlightData &dataSource() const { return m_comfirmData.flightData; }
    RQFlightComfirmData &comfirmData() { return m_comfirmData; }
    const QList<qint64> &sectionArray1() const { return m_sectionArray1; }
    const QList<qint64> &sectionArray2() const { return m_sectionArray2; }
    bool isExistDelegate() const { return m_isExistDelegate; }
    RQFlightComfirmInfoHeaderView *headerView() const { return m_headerView; }
    RQComfirmPriceBottomView *priceBottomView() const { return m_bottomView; }

    void updateSectionCellData();
    void reloadUIData();
    void pressSubmitButton();
    qint64 cellTypeWithIndexPath(const RQIndexPath &indexPath) const;
    RQColumnInfoRef dataDynamicParamWithCellType(qint64 type) const;
    // The traveller chosen in the international contacts, when it was chosen for this screen.
    void selectIntlPassengerNote(const RQNotification &note);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

protected:
    void viewDidLoad() override;

private:
    void requestData();
    void requestDelegatePersonData();
    void openCalendar(qint64 type);
    void chooseApplicant();
    void chooseDepartment();
    void addTraveller();
    void chooseTripField(qint64 type);
    void checkFlightDataWithConfirmData(std::shared_ptr<RQFlightComfirmData> copy);
    void createItineraryEntityAndNodeWithFlightComfirmData(const std::shared_ptr<RQFlightComfirmData> &copy);
    void pushToTripViewControllerWithFlightData(const RQFlightData &data);
    ItineraryEntity trip() const { return m_comfirmData.flightData.itineraryEntity(); }
    void setTrip(const ItineraryEntity &plan) { m_comfirmData.flightData.RQItineraryEntity::setItineraryEntity(plan); }
    QString travellerDocumentText(const PassengerEntity &traveller) const;

    RQFlightComfirmData m_comfirmData;
    QList<qint64> m_sectionArray1;
    QList<qint64> m_sectionArray2;
    bool m_isExistDelegate = false;
    RQQueryDelegatePerson m_delegatgePersonData;
    QPointer<RQFlightComfirmInfoHeaderView> m_headerView;
    QPointer<RQComfirmPriceBottomView> m_bottomView;
    TripPlanFormRows m_formRows;
};
