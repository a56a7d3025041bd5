#pragma once

#include "BaseTableViewController.h"
#include "HotelPushInformation.h"
#include "RQCheckResult.h"
#include "RQCommonCellDelegate.h"
#include "RQQueryDelegatePerson.h"
#include "TripPlanFormRows.h"

#include <QList>

class RQComfirmPriceBottomView;
class QPushButton;

// "确认信息": the last screen of a hotel booking. Shows the stay, asks for the trip reason and
// dates where the trip plan takes them (for a new plan also its applicant, department and form
// fields), runs the travel-standard and trip-date checks (asking for
// a reason when needed), stores the node in the local trip store and opens the trip plan.
class HotelConfirmOrderController : public BaseTableViewController, public RQCommonCellDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelConfirmOrderController");
    enum RowKind : int {
        FormFieldRow = 5,
        ReasonRow = 40,
        BeginDateRow = 41,
        EndDateRow = 42,
        DepartmentRow = 43,
        ApplicantRow = 44,
        // Shown like the rows above it: its list of budget departments is reached from here.
        BudgetDepartmentRow = 45,
    };
    static constexpr int kMaxReasonLength = 100;

    explicit HotelConfirmOrderController(const HotelPushInformation &push, QWidget *parent = nullptr);

    const HotelPushInformation &hotelPushInformation() const { return m_push; }
    const QList<int> &cellArray() const { return m_cellArray; }
    // The price bar with "提交"; none until the acting-for check (and a new plan's form) answered.
    RQComfirmPriceBottomView *bottomBar() const { return m_bar; }
    bool showDetail() const { return m_showDetail; }
    void setShowDetail(bool show);
    // The node being booked: the refilled node of a change, else the new one.
    HotelsEntity &node();
    QString contentForCellInitializationType(int kind) const;
    void setReason(const QString &reason);
    bool isExistDelegate() const { return m_isExistDelegate; }
    const RQQueryDelegatePerson &delegatgePersonData() const { return m_delegatgePersonData; }

    // The acting-for check that starts the screen; a new plan then loads its form.
    void requestForWeiTuo();
    void defaultCell();
    // The kind of table row `row` (row 0 is the stay); 0 past the rows.
    int cellTypeAtIndex(int row) const;
    // The form field a kind-5 row shows: the fields follow the budget department's row.
    qsizetype indexOfAreaDataWithRow(int row) const;
    void addOrRemoveDepartment(bool add);
    void didPressConfirmButtonWithView();
    void didPressCancelButtonWithView();
    // The top cell's buttons: 0 fold, 1 call, 2 map, 3 introduction, 4 cancellation rules.
    void commonViewDidPressFunctionButton(int tag);
    // The days a plan's calendars offer: type 0 its begin date, any other its end date.
    static RQDate earliestDateWithItinerary(const ItineraryEntity &plan, const QList<const BaseTripEntity *> &newEntityList, int type);
    static RQDate latestDateWithItinerary(const ItineraryEntity &plan, int type);
    void dialHotel();
    void showCancelRules();

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewCellTextChanged(RQCommonCell *cell, const QString &text) override;

private:
    BaseTableViewCell *topCell();
    bool isBottomRow(int row) const;
    void openCalendar(bool endDate);
    void handleCheckResults(const QList<RQCheckResult> &results);
    void askReason(qint64 type);
    void unOverStandardSetModelValue();
    void unDelaySetModelValue();
    void checkDelay();
    void insertToDataBase(bool widenAfter);
    void pushVC();
    void openByName(const QString &name);
    void showRows();

    HotelPushInformation m_push;
    HotelsEntity m_fallbackNode;
    bool m_showDetail = false;
    QList<int> m_cellArray;
    RQComfirmPriceBottomView *m_bar = nullptr;
    bool m_isExistDelegate = false;
    RQQueryDelegatePerson m_delegatgePersonData;
    TripPlanFormRows m_formRows;
};
