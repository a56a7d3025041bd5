#pragma once

#include "BaseTableViewController.h"
#include "HotelPushInformation.h"
#include "MultiHotelsList.h"
#include "PjPhotoBrowserDelegate.h"

#include <QPointer>

class HotelDetailHeadView;
class QAbstractButton;
class RQHotelRoomInfoAlertView;

// One hotel between the list and the fill-order screen: photo header, address and telephone
// rows (to the map and the introduction), the stay dates, the room types with their cheapest
// prices and hotels nearby. A room type is booked on a copy of the state. The photo header
// stretches when the list is pulled down at its top; tapping it shows the hotel's photos.
class HotelDetailsViewController : public BaseTableViewController, public PjPhotoBrowserDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelDetailsViewController");
    static inline const QString kMapScreenName = QStringLiteral("RQHotelDetailMapViewController");
    static inline const QString kIntroductionScreenName = QStringLiteral("HotelIntroductionViewController");
    enum RowKind : int { AddressRow = 0, TelephoneRow = 1, DateRow = 2, RoomRow = 3, NearbyRow = 4, NoRoomRow = 5 };

    explicit HotelDetailsViewController(const HotelPushInformation &push, QWidget *parent = nullptr);
    ~HotelDetailsViewController() override;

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
    // The room row's description popup (nothing for a room type without one).
    void showRoomInfoAtRow(int row);
    // The photo browser over the hotel's photos (nothing when the hotel counts none).
    void didClickLookOverImages();

    HotelDetailHeadView *tableHeaderView() const;
    QAbstractButton *backButton() const { return m_backButton; }
    QWidget *backButtonBacking() const { return m_backBacking; }
    RQHotelRoomInfoAlertView *roomInfoAlertView() const;

    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *browser) override;
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;
    bool answersThumbPhotos() const override { return true; }
    PjPhotoPtr photoBrowserThumbPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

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
    QPointer<HotelDetailHeadView> m_header;
    QAbstractButton *m_backButton = nullptr;
    QWidget *m_backBacking = nullptr;
    QPointer<RQHotelRoomInfoAlertView> m_roomInfo;
};
