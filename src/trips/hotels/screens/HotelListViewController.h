#pragma once

#include "BaseTableViewController.h"
#include "HotelFilterInfo.h"
#include "HotelPushInformation.h"
#include "MultiHotelsList.h"
#include "MultiHotelsParametric.h"

#include <QPointer>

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

    HotelPushInformation m_push;
    MultiHotelsParametric m_parameters;
    MultiHotelsList m_list;
    qint64 m_index = 0;
    bool m_isStandardTravel = true;
    quint64 m_generation = 0;
    QPointer<RQHTTPTask> m_operation;
    std::optional<HotelFilterInfo> m_filterInfo;
    QPushButton *m_dateButton = nullptr;
    QPushButton *m_keywordButton = nullptr;
    QPushButton *m_sortButton = nullptr;
    QPushButton *m_starButton = nullptr;
    QPushButton *m_filterButton = nullptr;
};
