#pragma once

#include "BaseTableViewController.h"
#include "HotelPushInformation.h"
#include "SWTableViewCell.h"

class RQComfirmPriceBottomView;
class QLabel;

// "订单填写": the chosen hotel, room and stay, and the guests. Booking maps the state onto the
// hotel node and opens the confirmation; a booking outside any trip plan first offers the
// user's trip plans that overlap the stay.
class HotelFillOrdersViewController : public BaseTableViewController, public SWTableViewCellDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelFillOrdersViewController");
    enum RowKind : int { SummaryRow = 1, RoomCountRow = 2, GuestRow = 4, AddGuestRow = 5, NoKind = 9 };
    static constexpr int kMaxGuests = 3;
    static inline const QString kGuestCellIdentifier = QStringLiteral("kPassengerCellIdentifie");

    explicit HotelFillOrdersViewController(const HotelPushInformation &push, QWidget *parent = nullptr);

    const HotelPushInformation &pushInfo() const { return m_push; }
    int cellTypeWithIndexPath(const RQIndexPath &indexPath) const;
    // "高级大床房  |  大床  |  含早".
    QString breakfastText() const;
    QString dayText() const;

    void setGuests(const QList<PassengerEntity> &guests);
    void removeGuestAtRow(int row);
    void openGuestChooser();
    void pressBookingButton();
    RQComfirmPriceBottomView *bottomBar() const { return m_bar; }

    // "删除" behind a guest row's swipe.
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void checkCrossChoosePush(const HotelPushInformation &booked);
    void chooseTripWithPushController(const HotelPushInformation &booked);
    BaseTableViewCell *summaryCell();

    HotelPushInformation m_push;
    RQComfirmPriceBottomView *m_bar = nullptr;
};
