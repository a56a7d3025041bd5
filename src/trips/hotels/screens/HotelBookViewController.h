#pragma once

#include "BaiduMapManagerDelegate.h"
#include "BaseTableViewController.h"
#include "HotelPushInformation.h"
#include "RQScreenRegistry.h"

#include <memory>

#include <QPointer>
#include <optional>

class BaiduMapManager;

// The hotel search form: destination city, stay dates, keyword and the price and star choice.
// Opened without a state (a new booking), to add a hotel to a trip plan (type 2) or to change a
// hotel node (type 1); its search hands a copy of the state to the hotel list.
class HotelBookViewController : public BaseTableViewController, public BaiduMapManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelBookViewController");
    // What the registry's page reads: "hotelPushInformation" (std::shared_ptr<HotelPushInformation>)
    // to add a hotel to a trip plan or change a hotel node; "billNumber" (and "isLocalData") of the
    // trip plan a hotel is added to; without either a new booking.
    static RQScreenRegistry::Arguments screenArguments();
    enum Row : int { DestinationRow = 0, DateRow = 1, KeywordRow = 2, StarPriceRow = 3 };

    explicit HotelBookViewController(const std::optional<HotelPushInformation> &push = std::nullopt, QWidget *parent = nullptr);

    const HotelPushInformation &hotelPushInformation() const { return *m_push; }
    HotelPushInformation &hotelPushInformation() { return *m_push; }
    QString showCityName() const { return m_showCityName; }
    // "离店  共N晚".
    QString nightsText() const;

    // Takes a chosen city: its name is shown, the search point is dropped, the keyword stays.
    void chooseCity(const RQCityEntity &city);
    void chooseDates(const RQDate &checkIn, const RQDate &checkOut);
    void didPressDeleteButton();
    // A keyword chosen on the keyword search: its text, kind, point and record.
    void takeKeyword(const RQSearchHotel &chosen);
    bool couldCommit();
    void select();
    // Locates the user: the located hotel city with the address, and the position as search point.
    void pressLocationButton();
    void pressRightBarButton(QObject *sender) override;
    void startLocationWithResult(const RQReverseGeoCodeResult &result) override;
    void didFailedWithError(const RQError &error) override;
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void openCityPicker();
    void openCalendar();
    void openKeywordSearch();
    void openStarPrice();

    // Shared with the keyword search, which works on the form's own state; the list gets a copy.
    std::shared_ptr<HotelPushInformation> m_push = std::make_shared<HotelPushInformation>();
    QString m_showCityName;
    QPointer<BaiduMapManager> m_locator;
};
