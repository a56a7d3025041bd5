#pragma once

#include "BaseTableViewController.h"
#include "RQCarData.h"
#include "RQQueryDelegatePerson.h"
#include "TripPlanFormRows.h"

#include <functional>

class RQReasonTextViewCell;

// "确认信息": what the plan a booked car goes into needs. For a new plan (type 0): the applicant
// (where the user may book for others), the applicant's department, the trip reason, the dates
// and the trip form's own fields; "确定" checks them, runs the booking rules, stores the plan with
// its car and opens it. For a car already in a plan the edited reason and dates (and, for a car
// the server holds, the delay reason) go back to the booking form.
class RQCarTripOrderViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kNoReasonText = QStringLiteral("请填写出差事由");
    static inline const QString kLongReasonText = QStringLiteral("出差事由不能超过100字!");
    static constexpr int kMaxReasonLength = 100;

    enum RowKind : int {
        ApplicantRow = 1,
        DepartmentRow = 2,
        ReasonRow = 3,
        BeginDateRow = 4,
        EndDateRow = 5,
        DelayReasonRow = 7,
        FormFieldRow = 8,
    };

    explicit RQCarTripOrderViewController(QWidget *parent = nullptr);

    const RQCarData &dataSource() const { return m_data; }
    void setDataSource(const RQCarData &data);
    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    // The trip form's fields, loaded by the booking form before a new plan's form opens.
    const RQBillSingleAreaRef &areaData() const { return m_areaData; }
    void setAreaData(const RQBillSingleAreaRef &area) { m_areaData = area; }
    // The edited data handed back to the booking form for a car already in a plan.
    void setEditedBlock(std::function<void(const RQCarData &)> block) { m_editedBlock = std::move(block); }
    // A new plan left by the back button: its dates and applicant go back to the booking form.
    void setLeftBlock(std::function<void(const RQCarData &)> block) { m_leftBlock = std::move(block); }

    bool isShowApplicant() const { return m_isShowApplicant; }
    bool isRequestOver() const { return m_isRequestOver; }
    const RQQueryDelegatePerson &delegatgePersonData() const { return m_delegatgePersonData; }
    const QList<int> &dataArray() const { return m_dataArray; }
    // The row kinds for who applies, whether the applicant has several departments, and the type.
    static QList<int> rowKinds(bool applicantShown, bool multiDepartment, quint64 type);

    class RQButton *confirmButton() const;
    void setReason(const QString &reason);
    void confirmBtnClick();
    // The message of the first wrong input; empty when the form may go on.
    static QString checkInputData(const ItineraryEntity &trip, const RQBillSingleAreaRef &area = nullptr);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void pressLeftBarButton(QObject *sender) override;

private:
    void initDatas();
    void requestDelegatePersonData();
    void loadDataArray();
    void reloadTable();
    void openCalendar(bool endDate);
    // The form field of row `row`: the fields are the last rows.
    qsizetype fieldIndexAtRow(int row) const;
    // The pickup day against the plan's dates ("是" moves the date it lies beyond), then the
    // travel standard, then a new plan is stored or the edit goes back to the booking form.
    void checkTripPeriod();
    void checkOverStandard();
    void completeTripData();
    void completeNewTripData();
    void handBack();
    ItineraryEntity planWithForm() const;
    void takePlanWithForm(const ItineraryEntity &plan);

    RQCarData m_data;
    quint64 m_type = 0;
    RQBillSingleAreaRef m_areaData;
    bool m_isShowApplicant = false;
    bool m_isRequestOver = false;
    RQQueryDelegatePerson m_delegatgePersonData;
    QList<int> m_dataArray;
    TripPlanFormRows m_formRows;
    std::function<void(const RQCarData &)> m_editedBlock;
    std::function<void(const RQCarData &)> m_leftBlock;
};
