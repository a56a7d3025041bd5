#pragma once

#include "BaseTableViewController.h"
#include "HotelFilterInfo.h"
#include "HotelPushInformation.h"
#include "MultiHotelsList.h"
#include "MultiHotelsParametric.h"

#include <QPointer>

class RQHotelMapViewController;

class QLabel;
class QPushButton;
class RQHTTPTask;

// The hotels of a booking state, page by page, in the chosen order; the city, the dates and the
// keyword can be changed here and each change asks for the first page again. A row opens the
// hotel detail with a copy of the state holding that hotel.
class HotelListViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelListViewController");
    // The map of the listed hotels (its own screen, opened by name).
    static inline const QString kMapScreenName = QStringLiteral("RQHotelMapViewController");

    explicit HotelListViewController(const HotelPushInformation &push, QWidget *parent = nullptr);

    const HotelPushInformation &hotelPushInformation() const { return m_push; }
    const MultiHotelsList &dataSource() const { return m_list; }
    const MultiHotelsParametric &parameters() const { return m_parameters; }
    qint64 sortIndex() const { return m_index; }
    bool isStandardTravel() const { return m_isStandardTravel; }
    void setIsStandardTravel(bool value) { m_isStandardTravel = value; }

    // First page again (pull-to-refresh and every change).
    void reloadFirstPage(bool showLoading = false);
    // The next page, until all the server found are shown.
    void loadMore();
    bool hasMoreHotels() const;
    void chooseSortIndex(qint64 index);
    void chooseDates(const RQDate &checkIn, const RQDate &checkOut);
    void chooseCity(const RQCityEntity &city);
    void chooseKeyword(const RQSearchHotel &keyword);
    void selectHotelAtRow(int row);
    void openMap();
    // The price and star panel on the tags chosen last time.
    void openStarPrice();
    // The business-area, brand and distance panel; the city's options are fetched once.
    void openFilter();
    // 0 location off, 1 no point to measure from, 2 a reference point.
    qint64 serviceStatu() const;
    // What the rows measure from: 4 nothing, 0 the user, 1 a point set on the map, 3 a place of
    // the keyword search's map search.
    qint64 distanceType() const;
    // The map's destination, the search centre while it is set.
    QString centerAddress() const { return m_centerAddress; }
    // Forgets the map's destination point.
    void clearMapData();
    // A point chosen on the map (a long press) and then its address, or the user's own position.
    void mapDestinationPressed(const QVariantMap &point);
    void mapDestinationChanged(const QVariantMap &destination);
    const std::optional<HotelFilterInfo> &filterInfo() const { return m_filterInfo; }

    QPushButton *dateButton() const { return m_dateButton; }
    QPushButton *keywordField() const { return m_keywordButton; }
    QPushButton *sortButton() const { return m_sortButton; }
    QPushButton *starPriceButton() const { return m_starButton; }
    QPushButton *filterButton() const { return m_filterButton; }

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressRightBarButton(QObject *sender) override;

private:
    void requestPage(quint64 page, bool showLoading);
    void refreshHead();
    void openCalendar();
    void openKeywordSearch();
    void openSortSheet();
    void openCityPicker();
    static QString sortTitle(qint64 index);
    void showFilterView();
    QVariantList hotelsForMap() const;
    void loadMoreForMap();
    // The price, star, keyword, business-area, brand, distance and order choices go.
    void clearFilterData();
    // Nearest within 3 km unless a distance was chosen.
    void setDefaultDistance();

    HotelPushInformation m_push;
    MultiHotelsParametric m_parameters;
    MultiHotelsList m_list;
    qint64 m_index = 0;
    bool m_isStandardTravel = true;
    quint64 m_generation = 0;
    QPointer<RQHTTPTask> m_operation;
    // The map opened from this list: it shows every page the list loads.
    QPointer<RQHotelMapViewController> m_map;
    std::optional<HotelFilterInfo> m_filterInfo;
    QString m_centerAddress;
    QPushButton *m_dateButton = nullptr;
    QPushButton *m_keywordButton = nullptr;
    QPushButton *m_sortButton = nullptr;
    QPushButton *m_starButton = nullptr;
    QPushButton *m_filterButton = nullptr;
};
