#pragma once

#include "BaseTableViewController.h"
#include "DimensionGroup.h"
#include "RQCommonCellDelegate.h"
#include "RQCustomAlertViewDelegate.h"
#include "RQQueryDelegatePerson.h"
#include "SWTableViewCell.h"
#include "SingleSupplementInformation.h"
#include "TripPlanFormRows.h"
#include "RQScreenRegistry.h"

#include <memory>
#include <optional>

// "补单": records an item booked outside the application as a trip node with `rflag` "Y". Entry
// modes of its model: 0 a new trip (the booking container's page, the booking grid), 2 a node
// added to the shown trip, 1 the edit of a supplementary node on a copy of its trip. "确定" runs
// the checks, the duplicate and travel-standard rules and the trip dates, then stores the node
// (or sends the edited server node) and opens the trip plan.
class SingleSupplementViewController : public BaseTableViewController,
                                       public RQCommonCellDelegate,
                                       public RQCustomAlertViewDelegate,
                                       public SWTableViewCellDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("SingleSupplementViewController");
    // What the registry's page reads: "information" (std::shared_ptr<SingleSupplementInformation>)
    // for a node added to a trip or an edit; without it a new trip.
    static RQScreenRegistry::Arguments screenArguments();

    // Row presets of the form's rows.
    enum Row : qint64 {
        TripReason = 0, BeginDate = 1, EndDate = 2, Department = 3, Applicant = 4, TripField = 5, FieldsMarker = 6,
        Reason = 7, ItemType = 8, FixedItemType = 11,
        FlightNumber = 12, Cabin = 13, FlightPeople = 14, FlightFrom = 15, FlightTo = 16, FlightDate = 17, FlightAmount = 18,
        TrainNumber = 19, Seat = 20, TrainPeople = 21, TrainFrom = 22, TrainTo = 23, TrainDate = 24, TrainAmount = 25,
        CarPerson = 26, CarDate = 27, CarFrom = 28, CarTo = 29, CarAmount = 30, CarKind = 31,
        HotelName = 32, HotelCity = 33, HotelPeople = 34, CheckIn = 35, CheckOut = 36, HotelAmount = 37,
        OtherDate = 38, OtherAmount = 39,
    };

    // Without a model: a new trip (mode 0).
    explicit SingleSupplementViewController(std::shared_ptr<SingleSupplementInformation> information = nullptr,
                                            QWidget *parent = nullptr);

    SingleSupplementInformation &information() { return *m_information; }
    const QList<qint64> &topCells() const { return m_topCells; }
    const QList<qint64> &cellsArray() const { return m_cellsArray; }
    const std::optional<DimensionGroup> &dimensionGroup() const { return m_dimensionGroup; }
    bool isExistDelegate() const { return m_isExistDelegate; }
    // The applicant the trip is for (the signed-in user until another is chosen).
    const RQQueryDelegatePerson &delegatgePersonData() const { return m_delegatgePersonData; }

    // Chooses an item type as the sheet does (1, 2, 4, 8, 16).
    void chooseItemType(quint32 tripType);
    // "确定".
    void commit();
    // The row of a preset, or an invalid index.
    RQIndexPath indexPathOfRow(qint64 preset) const;
    // The value a row shows.
    QString valueOfRow(qint64 preset, int travellerIndex = 0) const;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    void tableViewCellTextChanged(RQCommonCell *cell, const QString &text) override;
    void customAlertViewDidFillInText(const QString &text, qint64 selectButtonIndex, qint64 type) override;
    void customAlertViewDidSelectCancelButtonWithType(qint64 type) override;
    // "删除" on a traveller row: that traveller leaves the item.
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

protected:
    void viewDidLoad() override;

private:
    void requestForWeiTuo();
    void showForm();
    void defaultsCell();
    void addCellsWithSelectItemType(quint32 tripType);
    void removeAndAddCellsWithSelectPeople(qint64 peopleRow);
    QList<qint64> itemRowsOfType(quint32 tripType) const;
    QList<PassengerEntity> *travellersOfRow(qint64 preset);
    qint64 presetAt(const RQIndexPath &indexPath) const;
    int travellerIndexAt(const RQIndexPath &indexPath) const;
    RQColumnInfoRef tripFieldAt(const RQIndexPath &indexPath) const;

    void loadTravelCodeWithSelectedRow(std::optional<qint64> preset);
    void chooseDimension(qint64 preset);
    void chooseCity(qint64 preset);
    void chooseDate(qint64 preset);
    void chooseTravellers(qint64 preset);
    void chooseDepartment();
    void chooseApplicant();
    TripPlanFormRows tripFormRows();
    void chooseTripField(const RQIndexPath &indexPath);

    // The submit road after the node is built.
    void checkExist();
    void checkStandard();
    void afterStandard(int code);
    void checkDelay();
    void save(bool updateTime);
    void updateOnServer(bool updateTime);
    void pushVC();

    std::shared_ptr<SingleSupplementInformation> m_information;
    bool m_isExistDelegate = false;
    RQQueryDelegatePerson m_delegatgePersonData;
    QList<qint64> m_cellsArray;
    QList<qint64> m_topCells;
    std::optional<DimensionGroup> m_dimensionGroup;
    bool m_formShown = false;
};
