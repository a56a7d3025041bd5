#pragma once

#include "BaseTableViewController.h"
#include "RQScreenRegistry.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

// A hotel's facilities as an icon grid, its telephone (asks before dialling) and its long
// description, under "酒店设施" and "酒店介绍". The title is the hotel's name.
class RQWarningView;

class HotelIntroductionViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("HotelIntroductionViewController");

    enum RowKind { Facilities = 0, Telephone = 1, Description = 2, None = 3 };

    // Argument "hotel": the hotel's map ("hotelname", "telephone", "longdesc", "hotelAmenities"
    // with "amenityname").
    static BaseViewController *makeWithArguments(const QVariantMap &arguments);
    // The arguments makeWithArguments reads.
    static RQScreenRegistry::Arguments screenArguments();
    static void registerScreen();

    explicit HotelIntroductionViewController(const QVariantMap &hotel, QWidget *parent = nullptr);

    const QStringList &amenityNames() const { return m_amenityNames; }
    RowKind typeWithIndexPath(const RQIndexPath &indexPath) const;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    // The no-data state behind the rows of a hotel with neither description nor facilities.
    RQWarningView *noDataView() const { return m_noDataView; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    int screenWidth() const;

    QVariantMap m_hotel;
    QStringList m_amenityNames;
    QString m_telephone;
    QString m_longdesc;
    QPointer<RQWarningView> m_noDataView;
};
