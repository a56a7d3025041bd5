#pragma once

#include "BaseTableViewController.h"
#include "HotelPushInformation.h"
#include "MultiHotelsList.h"

class QLabel;

// One hotel between the list and the fill-order screen: photo header, address and telephone
// rows (to the map and the introduction), the stay dates, the room types with their cheapest
// prices and hotels nearby. A room type is booked on a copy of the state.
class HotelDetailsViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelDetailsViewController");
    static inline const QString kMapScreenName = QStringLiteral("RQHotelDetailMapViewController");
    static inline const QString kIntroductionScreenName = QStringLiteral("HotelIntroductionViewController");
    enum RowKind : int { AddressRow = 0, TelephoneRow = 1, DateRow = 2, RoomRow = 3, NearbyRow = 4, NoRoomRow = 5 };

    explicit HotelDetailsViewController(const HotelPushInformation &push, QWidget *parent = nullptr);

    const HotelPushInformation &hotelPushInformation() const { return m_push; }
    const SingleHotel &dataSource() const { return m_hotel; }
    const MultiHotelsList &nearbyHotelList() const { return m_nearby; }
    bool loadFail() const { return m_loadFail; }
    int cellTypeWithIndexPath(const RQIndexPath &indexPath) const;
    // "06月01日-06月02日".
    QString datesText() const;

    void reloadUIData();
    void requestData();
    void chooseDates(const RQDate &checkIn, const RQDate &checkOut);
    // Books the room type of a room row (row 1 is the first room type).
    void bookRoomAtRow(int row);
    void openNearbyHotel(int row);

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
    void setupTableHeaderView();
    void openCalendar();
    void openByName(const QString &name);

    HotelPushInformation m_push;
    SingleHotel m_hotel;
    MultiHotelsList m_nearby;
    bool m_loadFail = false;
    QWidget *m_header = nullptr;
    QLabel *m_headerImage = nullptr;
    QLabel *m_headerName = nullptr;
    QLabel *m_headerCount = nullptr;
};
