#pragma once

#include "BaseTableViewController.h"
#include "CarEntity.h"
#include "RQCarDetailListHeadView.h"
#include "RQRouteMapView.h"

#include <QPointer>


// "结算详情": the settlement of a finished car order, asked from the server when the screen
// opens and shown in the table's head under the order's route map.
class RQCarDetailListController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQCarDetailListController(QWidget *parent = nullptr);
    ~RQCarDetailListController() override;

    void setEntity(const CarEntity &car) { m_entity = car; }
    // The car node's start fee in fen; it replaces the settlement's own.
    void setStratFee(const QString &fee) { m_stratFee = fee; }
    // The one route map, borrowed from the node page while this screen is open.
    void setMapView(RQRouteMapView *map) { m_mapView = map; }
    RQCarDetailListHeadView *headView() const { return m_headView; }

    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 0; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return nullptr; }

protected:
    void viewDidLoad() override;

private:
    void requestDatas();

    CarEntity m_entity;
    QString m_stratFee;
    QPointer<RQRouteMapView> m_mapView;
    QPointer<RQCarDetailListHeadView> m_headView;
};
