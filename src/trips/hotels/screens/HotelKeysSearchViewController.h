#pragma once

#include <memory>

#include "BaseTableViewController.h"
#include "HotelFilterInfo.h"
#include "HotelPushInformation.h"
#include "MapPoi.h"
#include "RQHotelKeyEntity.h"
#include "RQSearchHotel.h"

#include <QPointer>
#include <functional>
#include <optional>

class HotelKeysView;
class RQActivityIndicatorView;
class QLineEdit;

// Narrows a hotel search by a keyword: the city's business areas and brands as keys, and the
// hotels and business areas whose names match the typed text. The chosen entry goes back to the
// opener and the screen closes.
class HotelKeysSearchViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelKeysSearchViewController");
    // Typing settles this long before a search goes out.

    // Works on the opener's booking state itself (the search form's own, the list's copy) and
    // only reads it.
    explicit HotelKeysSearchViewController(std::shared_ptr<const HotelPushInformation> push, QWidget *parent = nullptr);
    explicit HotelKeysSearchViewController(const HotelPushInformation &push, QWidget *parent = nullptr);

    void setHotelKeySearchControllerBlock(std::function<void(const RQSearchHotel &)> block) { m_block = std::move(block); }

    // Runs the search for a text at once (a tapped key, the opening keyword).
    void searchText(const QString &text);
    void selectRow(int row);

    QLineEdit *searchBar() const { return m_searchBar; }
    HotelKeysView *topKeyView() const { return m_topKeyView; }
    const QList<RQSearchHotel> &dataSource() const { return m_dataSource; }
    const std::optional<HotelFilterInfo> &filterInfo() const { return m_filterInfo; }
    bool isSearching() const;
    // Whether the groups of keys are on screen (they are hidden while there are results).
    bool isShowingKeys() const { return m_keysShown; }
    // The groups built from a business-area and brand reply.
    static QList<RQHotelKeyEntity> keyGroupsWithFilterInfo(const HotelFilterInfo &info);
    // The map's places as keyword entries (kind 103 with their point), each name once.
    static QList<RQSearchHotel> placesOf(const QList<MapPoi> &found);

protected:
    void viewDidLoad() override;
    void updateSubviews() override;
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void requestAreasAndBrands();
    void handleDataAndReloadUI();
    void showKeys(bool shown);

    std::shared_ptr<const HotelPushInformation> m_push;
    std::function<void(const RQSearchHotel &)> m_block;
    std::optional<HotelFilterInfo> m_filterInfo;
    QList<RQHotelKeyEntity> m_keysDataArray;
    QList<RQSearchHotel> m_requestList;
    QList<RQSearchHotel> m_seachList;
    QList<RQSearchHotel> m_dataSource;
    QString m_text;
    bool m_isRequestOver = false;
    bool m_isSeachOver = false;
    bool m_keysShown = false;
    // Each search has its number; an answer for an older one is dropped.
    quint64 m_generation = 0;
    QLineEdit *m_searchBar = nullptr;
    RQActivityIndicatorView *m_activityView = nullptr;
    HotelKeysView *m_topKeyView = nullptr;
};
