/*
 * Fetches the settlement of a car order and shows it in the table's header view, since the table
 * itself has no rows. The car, start fee and map have to be set before viewDidLoad, which reads
 * the map to place it and sends the request at once. The head is built first and kept hidden; the
 * reply fills it, installs it in the table and shows it.
 */
#include "RQCarDetailListController.h"

#include "RQCarDetailListHeadView.h"
#include "RQAlertView.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQTableView.h"
#include "TripNodeRequests.h"

#include <QJsonObject>

RQCarDetailListController::RQCarDetailListController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("carSettlementScreen"));
}

RQCarDetailListController::~RQCarDetailListController()
{
    // The map belongs to the whole application: it leaves with the screen, not dies with it.
    if (m_mapView && m_headView && m_mapView->parentWidget() == m_headView->mapBgView()) {
        // Qt deletes a widget's children with it, so the map must be detached here, before the
        // base destructors run. If another page has already taken the map under its own parent,
        // the check above leaves it alone.
        m_mapView->hide();
        m_mapView->setParent(nullptr);
    }
}

void RQCarDetailListController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("结算详情"));
    // Kept aside until the settlement has come: a failed request leaves the screen empty.
    auto *head = new RQCarDetailListHeadView(this);
    head->resize(tableView()->width() > 0 ? tableView()->width() : 375, head->height());
    if (m_mapView) {
        m_mapView->setParent(head->mapBgView());
        m_mapView->lower();
        m_mapView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_mapView->setGeometry(head->mapBgView()->rect());
        m_mapView->show();
    }
    m_headView = head;
    head->hide();
    requestDatas();
}

void RQCarDetailListController::requestDatas()
{
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQCarDetailListController> self(this);
    TripNodeRequests::requestCarOrderCost(m_entity, this, [self](bool success, const ResponseData &response, const RQError &error) {
        RQProgressHUB::dismiss();
        if (!self)
            return;
        const QJsonObject data = response.rspData.toObject();
        // A reply without any fields counts as a failure too, so the head is never filled from an
        // empty object.
        if (!success || data.isEmpty()) {
            RQProgressHUB::showWithText(error.domain());
            return;
        }
        CarSettlementEntity settlement = BaseEntity::dataWithJsonDictonary<CarSettlementEntity>(QJsonValue(data)).value_or(CarSettlementEntity());
        // The override must come before setEntity, which works out the texts from the settlement
        // it is given.
        settlement.startfee = self->m_stratFee;
        if (RQCarDetailListHeadView *head = self->m_headView) {
            // Filling the head settles its final height, so it is done before the table receives
            // the head.
            head->setEntity(settlement);
            self->tableView()->setTableHeaderView(head);
            head->show();
        }
        self->tableView()->reloadData();
    });
}

#include "moc_RQCarDetailListController.cpp"
