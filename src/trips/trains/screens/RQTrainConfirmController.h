#pragma once

#include "BaseTableViewController.h"
#include "RQButton.h"
#include "RQNotificationCenter.h"
#include "RQQueryDelegatePerson.h"
#include "RQTrainComfirmData.h"
#include "SWTableViewCell.h"
#include "TripPlanFormRows.h"

#include <QPointer>
#include <memory>

#include <QLabel>
#include <QPushButton>
#include "RQTrainConfirmHeadView.h"

// "订单填写": the order form of a train booking. It shows the train and seat, the trip data a
// new trip needs (applicant, department, reason, dates, the trip form's fields), the reason and
// dates of an existing trip while they may change, and up to four travellers. Submitting checks
// the input and the travellers' identities, runs the booking rules (duplicates, trip period,
// travel standard with its reason) and stores one node per traveller, or sends the rebook of an
// issued ticket; then the trip plan opens over the root screen.
class RQTrainConfirmController : public BaseTableViewController, public SWTableViewCellDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQTrainConfirmController");
    enum RowKind : int {
        ReasonRow = 1,
        BeginDateRow = 2,
        EndDateRow = 3,
        ApplicantRow = 4,
        DepartmentRow = 5,
        PassengerRow = 7,
        AddPassengerRow = 8,
        FormFieldRow = 1000,
        PlaceholderRow = 999999,
    };

    explicit RQTrainConfirmController(const RQTrainData &dataSource, QWidget *parent = nullptr);

    const RQTrainData &dataSource() const { return m_dataSource; }
    const RQTrainComfirmData &comfirmData() const { return m_comfirmData; }
    const QList<int> &sectionArray1() const { return m_sectionArray1; }
    const QList<int> &sectionArray2() const { return m_sectionArray2; }
    bool isGaiqan() const { return m_dataSource.isRebook(); }
    QLabel *priceLabel() const { return m_priceLabel; }
    RQButton *submitButton() const { return m_submitButton; }
    RQTrainConfirmHeadView *headView() const { return m_headView; }

    // Edits of the form, as its rows make them.
    void setTripReason(const QString &memo);
    void addPassengers(const QList<PassengerEntity> &people);
    void removePassengerAtIndex(qsizetype index);
    // The add row: the frequent-traveller list in its train mode.
    void openPassengerChooser();
    // The traveller chosen in that list, for this form only.
    void selectIntlPassengerNote(const RQNotification &note);
    void pressSubmitButton();
    void headViewTipsBtnClick();
    // The swipe's "删除" on a traveller row.
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    using Run = std::shared_ptr<RQTrainComfirmData>;

    void requestData();
    void checkDelegate();
    void showForm();
    void updateSectionCellData();
    void reloadUIData();
    const QList<int> &sectionAt(int section) const;
    ItineraryEntity trip() const { return m_dataSource.itineraryEntity(); }
    void editTrip(const std::function<void(ItineraryEntity &)> &edit);
    void openCalendar(bool endDay);

    // The submission's steps, each on the copy made after the identity check.
    void chooseRebookTrip(const Run &run);
    void runBookingRules(const Run &run);
    void localStep(const Run &run);
    void delayStep(const Run &run, const std::function<void()> &next);
    void serverStep(const Run &run);
    void standardStep(const Run &run);
    void storeOrSend(const Run &run);
    void pushToTripViewController(const ItineraryEntity &plan);

    RQTrainData m_dataSource;
    RQTrainComfirmData m_comfirmData;
    QList<int> m_sectionArray1;
    QList<int> m_sectionArray2;
    bool m_isExistDelegate = false;
    RQQueryDelegatePerson m_delegatgePersonData;
    bool m_formShown = false;
    QPointer<RQTrainConfirmHeadView> m_headView;
    QPointer<QLabel> m_priceLabel;
    QPointer<RQButton> m_submitButton;
    TripPlanFormRows m_formRows;
};
