#include "RQChooseAirTicketViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "BaseSectionHeaderView.h"
#include "FlightOrderPrompts.h"
#include "FlightOrderRequests.h"
#include "MyTripEntityList.h"
#include "RQColor.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightEntityList.h"
#include "RQFlightListCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTicketHeadTableView.h"
#include "RQTicketQueryResultViewController.h"
#include "TripScreens.h"

#include <QLabel>

RQChooseAirTicketViewController::RQChooseAirTicketViewController(std::shared_ptr<RQFlightData> flightData, int tag,
                                                                 const CabinInfoEntity &flight, QWidget *parent)
    : BaseTableViewController(1, parent), m_flightData(std::move(flightData)), m_tag(tag), m_dataSource(flight)
{
    setObjectName(kScreenName);
    setTag(quint64(qMax(tag, 0)));
}

void RQChooseAirTicketViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (m_flightData && m_tag >= 0 && m_tag < m_flightData->entityList().size())
        m_tripData = m_flightData->entityList().at(m_tag);
    initViews();
    requestFlightData();
}

void RQChooseAirTicketViewController::initViews()
{
    setTitle(QStringLiteral("%1-%2").arg(m_dataSource.fromcityname, m_dataSource.tocityname));
    setRightBarButtonWithTitle(QString(), QStringLiteral("public_home_btu_normal"));
    m_headView = new RQTicketHeadTableView();
    m_headView->resize(width() > 0 ? width() : 375, RQTicketHeadTableView::kRowHeight * int(m_dataSource.stopOverFlights().size()));
    m_headView->setDataSource(m_dataSource);
    tableView()->setTableHeaderView(m_headView);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
}

void RQChooseAirTicketViewController::requestFlightData()
{
    if (!m_flightData || !m_tripData || m_flightData->debugNeedCacheData)
        return;
    if (!m_dataSource.isChinaOutFlight())
        return;
    // Fetched on an earlier opening: its offers book with the journey key they came with.
    if (m_dataSource.isRequestMoreChinaOutFlights) {
        m_availableJourney = m_dataSource.availableJourney;
        return;
    }
    RQProgressHUB::showLoadingWithText(QStringLiteral("加载更多舱位..."));
    QPointer<RQChooseAirTicketViewController> self(this);
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(
        *m_tripData, m_dataSource.availableJourney, *m_flightData, this, [self](bool success, const CabinInfoEntityList &list, const RQError &) {
            RQProgressHUB::dismiss();
            if (!self)
                return;
            if (!success) {
                self->m_availableJourney.clear();
                return;
            }
            self->m_dataSource.addCabinInfoEntityList(list);
            self->m_dataSource.isRequestMoreChinaOutFlights = true;
            self->m_availableJourney = self->m_dataSource.availableJourney;
            self->tableView()->reloadData();
            // The result list keeps the offers: the flight is not fetched again while it lives.
            RQScreenRegistry::handBack(self, QVariant::fromValue(self->m_dataSource));
        });
}

QString RQChooseAirTicketViewController::beginDate() const
{
    const auto &first = m_flightData->entityList().first()->entity();
    return first ? first->flightdateValue() : QString();
}

QString RQChooseAirTicketViewController::endData() const
{
    const auto &last = m_flightData->entityList().last()->entity();
    return last ? last->landingtime : QString();
}

void RQChooseAirTicketViewController::tipsBtnClick(int row)
{
    if (row < 0 || row >= m_dataSource.cabininfo.size())
        return;
    FlightOrderPrompts::showTuigaiqianRolesWindow(m_dataSource.cabininfo.at(row), this);
}

void RQChooseAirTicketViewController::bookBtnClick(int row)
{
    if (!m_flightData || !m_tripData)
        return;
    const std::optional<FlightsEntity> selected = m_dataSource.selectedFlightEntityWithIndex(row, m_availableJourney);
    if (!selected)
        return;
    const auto &old = m_flightData->oldEntity;
    if (old && !old->isLocalData && selected->basecabin == old->basecabin && selected->flightdateValue() == old->flightdateValue()
        && selected->flightnum == old->flightnum && selected->finallyprice == old->finallyprice) {
        RQProgressHUB::showWithText(QStringLiteral("无法改签，新机票不能与同航班同舱位的原机票价格相同"));
        return;
    }
    if (m_flightData->isChinaOutFlight() || selected->patflag != QLatin1String("Y")) {
        finishBookTicketWithIndexPathRow(row);
        return;
    }
    RQProgressHUB::showLoadingWithText(QStringLiteral("验价中..."));
    QPointer<RQChooseAirTicketViewController> self(this);
    FlightOrderRequests::requestCheckTicketPriceWithFlightsEntity(*selected, this, [self, row](bool success, const FlightsEntity &checked, const RQError &error) {
        if (!self)
            return;
        if (!success) {
            RQProgressHUB::showWithText(error.domain());
            return;
        }
        if (row < self->m_dataSource.cabininfo.size())
            self->m_dataSource.cabininfo[row].finallyprice = checked.finallyprice;
        self->tableView()->reloadData();
        RQProgressHUB::dismiss();
        self->finishBookTicketWithIndexPathRow(row);
    });
}

void RQChooseAirTicketViewController::finishBookTicketWithIndexPathRow(int row)
{
    const std::optional<FlightsEntity> selected = m_dataSource.selectedFlightEntityWithIndex(row, m_availableJourney);
    if (!selected || !m_tripData || !navigationController())
        return;
    m_tripData->setEntity(*selected);
    if (m_tag + 1 < m_flightData->entityList().size()) {
        RQScreenRegistry::pushScreen(navigationController(), RQTicketQueryResultViewController::kScreenName,
                                     {{QStringLiteral("flightData"), QVariant::fromValue(m_flightData)}, {QStringLiteral("tag"), m_tag + 1}});
        return;
    }
    if (m_flightData->isLocalDataInEntityLsit() && m_flightData->type == RQFlightData::NewTrip) {
        tripTimeBudget();
        return;
    }
    pushConfirm(*m_flightData);
}

void RQChooseAirTicketViewController::pushConfirm(const RQFlightData &data)
{
    auto *confirm = new RQFlightComfirmInfoViewController();
    confirm->setDataSource(data);
    navigationController()->pushViewController(confirm, true);
}

void RQChooseAirTicketViewController::tripTimeBudget()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("加载中..."));
    const auto &firstFlight = m_flightData->entityList().first()->entity();
    QPointer<RQChooseAirTicketViewController> self(this);
    MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(
        firstFlight ? firstFlight->takeofftime : QString(), endData(), true, this,
        [self](bool success, const MyTripEntityList &list, const RQError &error) {
            if (!self || !self->isVisibleViewController() || !self->navigationController()) {
                RQProgressHUB::dismiss();
                return;
            }
            if (!RQProgressHUB::endRequest(success, error))
                return;
            if (list.dataList.isEmpty()) {
                self->pushConfirm(*self->m_flightData);
                return;
            }
            QPointer<RQChooseAirTicketViewController> screen(self);
            AlertViewController *alert = AlertViewController::alertWithTitle(
                QStringLiteral("提示"), QStringLiteral("放入已存在的行程规划单"), QStringLiteral("否"),
                [screen](AlertAction *) {
                    if (screen)
                        screen->pushConfirm(*screen->m_flightData);
                },
                QStringLiteral("是"),
                [screen](AlertAction *) {
                    if (screen)
                        screen->chooseTripWithPushController();
                });
            alert->setObjectName(QStringLiteral("existingTripAlert"));
            alert->show();
        });
}

void RQChooseAirTicketViewController::chooseTripWithPushController()
{
    MyTripEntityParam param;
    param.beginDate = beginDate();
    param.endDate = endData();
    const std::shared_ptr<RQFlightData> data = m_flightData;
    TripScreens::pushTripPlanChooser(navigationController(), 2, param, m_flightData->itineraryEntity(),
                                     [data](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
        if (chosen.isEmpty() || !screen || !screen->navigationController())
            return;
        RQFlightData copy = *data;
        copy.RQItineraryEntity::setItineraryEntity(chosen.first().itineraryEntity);
        copy.updateFlightCreateType(RQFlightData::AddToTrip);
        auto *confirm = new RQFlightComfirmInfoViewController();
        confirm->setDataSource(copy);
        // The confirmation takes the trip list's place on the stack.
        BaseNavigationController *navigation = screen->navigationController();
        QList<BaseViewController *> stack = navigation->viewControllers();
        stack.removeAll(screen);
        stack.append(confirm);
        navigation->setViewControllers(stack, true);
    });
}

void RQChooseAirTicketViewController::pressRightBarButton(QObject *)
{
    FlightOrderPrompts::askReturnHome(this);
}

int RQChooseAirTicketViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.cabininfo.size());
}

BaseTableViewCell *RQChooseAirTicketViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQFlightListCell();
    cell->setObjectName(QStringLiteral("cabinRow%1").arg(indexPath.row));
    const int row = indexPath.row;
    if (row < m_dataSource.cabininfo.size())
        cell->setEntity(m_dataSource.cabininfo.at(row));
    QPointer<RQChooseAirTicketViewController> self(this);
    connect(cell->bookBtn(), &QPushButton::clicked, cell, [self, row] {
        if (self)
            self->bookBtnClick(row);
    });
    connect(cell->tipsBtn(), &QPushButton::clicked, cell, [self, row] {
        if (self)
            self->tipsBtnClick(row);
    });
    return cell;
}

double RQChooseAirTicketViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 48;
}

double RQChooseAirTicketViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return BaseSectionHeaderView::defaultHeight();
}

QWidget *RQChooseAirTicketViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    auto *header = new BaseSectionHeaderView();
    header->leftLabel()->setText(QStringLiteral("航班舱位列表"));
    header->setStyleSheet(QStringLiteral("BaseSectionHeaderView { background: %1; }").arg(RQColor::weakWeakColor().name()));
    return header;
}

#include "moc_RQChooseAirTicketViewController.cpp"
