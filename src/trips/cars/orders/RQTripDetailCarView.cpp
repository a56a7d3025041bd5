#include "RQTripDetailCarView.h"

#include "AlertViewController.h"
#include "BaiduMapViewManager.h"
#include "LayoutLeftRightLabelView.h"
#include "RQBaseButton.h"
#include "RQCallButton.h"
#include "RQCarDetailListController.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQNotificationCenter.h"
#include "RQAlertView.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQScreen.h"
#include "RQTripDetailHeaderView.h"
#include "SeparatorLineView.h"
#include "ThirdPartyManager.h"
#include "TripNodeRequests.h"

#include <QLabel>
#include <QPointer>

namespace {

RQBaseButton *makeButton(QWidget *parent, const QString &name, const QString &title)
{
    auto *button = new RQBaseButton(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleFont(RQFont::UIFontOfSize(15));
    button->setTitleColor(RQColor::navigationBarColor());
    button->setBorderColor(RQColor::separatorColor());
    button->setBorderWidth(1);
    button->setCornerRadius(4);
    return button;
}

double coordinateOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// The user's answer to the cancellation fee, asked in the application's alert.
void askCancelFee(const QString &title, const QString &message, std::function<void(bool)> answer)
{
    RQProgressHUB::dismiss();
    AlertViewController *alert = AlertViewController::alertWithTitle(
        title, message, QStringLiteral("否"), [answer](AlertAction *) { answer(false); }, QStringLiteral("是"),
        [answer](AlertAction *) {
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("取消中..."));
            answer(true);
        });
    alert->setObjectName(QStringLiteral("carCancelFeeQuestion"));
    alert->show();
}

} // namespace

RQTripDetailCarView::RQTripDetailCarView(QWidget *parent) : RQTripDetailBaseView(parent)
{
    setObjectName(QStringLiteral("tripDetailCarView"));
    m_mapBgView = new QWidget(this);
    m_mapBgView->setObjectName(QStringLiteral("mapBgView"));
    m_totalPriceLabel = new QLabel(this);
    m_totalPriceLabel->setObjectName(QStringLiteral("totalPriceLabel"));
    m_totalPriceLabel->setFont(RQFont::UIBoldFontOfSize(18));
    QPalette palette = m_totalPriceLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::importantOrangeColor());
    m_totalPriceLabel->setPalette(palette);
    m_showDetailButton = makeButton(this, QStringLiteral("showDetailButton"), QStringLiteral("展开详情"));
    m_showDetailButton->setBorderWidth(0);
    m_showDetailButton->setTitleFont(RQFont::UIFontOfSize(13));
    m_detailButton = makeButton(this, QStringLiteral("detailButton"), QStringLiteral("结算详情"));
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("carBottomBar"));
    m_bottomBar->setAutoFillBackground(true);
    QPalette barPalette = m_bottomBar->palette();
    barPalette.setColor(QPalette::Window, Qt::white);
    m_bottomBar->setPalette(barPalette);
    m_bottomBar->resize(m_bottomBar->width(), kBottomBarHeight);
    // Where the details pass under the bar.
    m_bottomLine = new SeparatorLineView(QRect(0, 0, m_bottomBar->width(), 1), m_bottomBar);
    m_bottomButton = makeButton(m_bottomBar, QStringLiteral("bottomButton"), QString());
    connect(m_showDetailButton, &QAbstractButton::clicked, this, &RQTripDetailCarView::pressShowDetailButton);
    connect(m_detailButton, &QAbstractButton::clicked, this, &RQTripDetailCarView::pressCanSeeDetailPriceButton);
    connect(m_bottomButton, &QAbstractButton::clicked, this, [this] {
        if (m_action == Action::TryAgain)
            pressTryAgainButton();
        else if (m_action == Action::Cancel)
            pressCancelOrderButton();
    });
}

RQTripDetailCarView::~RQTripDetailCarView()
{
    removeMapViewFromSuperView();
}

void RQTripDetailCarView::setDataSource(const BaseTripEntity &node)
{
    RQTripDetailBaseView::setDataSource(node);
    const CarEntity *car = carEntity();
    if (!car)
        return;
    m_bottomBar->hide();
    m_detailButton->hide();
    m_action = Action::None;
    if (isEnabled() && m_itineraryEntity.isMyself()) {
        if (car->canBookTryAgainWithFinishType(m_itineraryEntity.finishflag)) {
            m_action = Action::TryAgain;
            m_bottomButton->setTitle(QStringLiteral("再次尝试"));
            m_bottomBar->show();
        } else if (car->canCancelOrder()) {
            m_action = Action::Cancel;
            m_bottomButton->setTitle(QStringLiteral("取消订单"));
            m_bottomBar->show();
        } else if (car->canSeeDetailPrice()) {
            m_detailButton->show();
        }
    }
    // Starts folded; this first tap unfolds the details.
    pressShowDetailButton();
}

std::optional<QString> RQTripDetailCarView::processDisplayText(const QString &text) const
{
    if (m_showDetailButton->isSelected())
        return text;
    return std::nullopt;
}

void RQTripDetailCarView::updateLabelViewWithEntity(const CarEntity &car)
{
    LayoutLeftRightLabelView *rows = labelView();
    rows->removeLeftViewsAndRightViews();
    rows->addLeftLabelText(QStringLiteral("出发地点"), car.fromaddr);
    rows->addLeftLabelText(QStringLiteral("到达地点"), car.toaddr);
    rows->addLeftLabelText(QStringLiteral("车牌号码"), car.carno);
    // The number stands out: one point larger than the other values.
    const QFont phoneFont = RQFont::systemFontOfSize(RQFont::pointsOf(rows->rightTextFont) + 1);
    rows->addLeftLabelText(QStringLiteral("电话"), car.driverphone, phoneFont, QColor(0, 122, 255), this, [this] { pressCallButton(); });
    const RQDate pickup = car.beginDate();
    const QString cartype = car.cartypeIdName().value_or(QString()).isEmpty() ? car.cartype : *car.cartypeIdName();
    rows->addLeftLabelText(QStringLiteral("乘车人员"), processDisplayText(car.personname).value_or(QString()));
    rows->addLeftLabelText(QStringLiteral("日期"),
                           processDisplayText(pickup.isNull() ? QString() : pickup.dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm")))
                               .value_or(QString()));
    rows->addLeftLabelText(QStringLiteral("车型"), processDisplayText(cartype).value_or(QString()));
    rows->addLeftLabelText(QStringLiteral("司机"), processDisplayText(car.drivername).value_or(QString()));
    if (m_showDetailButton->isSelected())
        addCommomReasonOnLabelView();
    const double fee = car.cancelfee.toDouble();
    const double price = fee > 0 ? fee : car.amount.toDouble();
    m_totalPriceLabel->setText(QStringLiteral("¥ ") + QString::number(price, 'f', 2));
}

void RQTripDetailCarView::pressShowDetailButton()
{
    m_showDetailButton->setSelected(!m_showDetailButton->isSelected());
    m_showDetailButton->setTitle(m_showDetailButton->isSelected() ? QStringLiteral("收起详情") : QStringLiteral("展开详情"));
    if (const CarEntity *car = carEntity())
        updateLabelViewWithEntity(*car);
    layoutPage();
}

void RQTripDetailCarView::loadBaiduMapView()
{
    const CarEntity *car = carEntity();
    if (!car || !m_mapBgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
        return;
    BaiduMapViewManager *manager = BaiduMapViewManager::share();
    RQRouteMapView *map = manager->mapView();
    map->setParent(m_mapBgView);
    map->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    map->setGeometry(m_mapBgView->rect());
    map->show();
    manager->routeSearchWithStartPt(RQGeoCoordinate(coordinateOf(car->startlatitude), coordinateOf(car->startlongitude)),
                                    RQGeoCoordinate(coordinateOf(car->endlatitude), coordinateOf(car->endlongitude)));
}

void RQTripDetailCarView::removeMapViewFromSuperView()
{
    // Another page or the settlement may hold the map now; only this page's hold is let go.
    const QList<RQRouteMapView *> held = m_mapBgView->findChildren<RQRouteMapView *>(Qt::FindDirectChildrenOnly);
    if (!held.isEmpty())
        BaiduMapViewManager::share()->removeMapViewFromSuperView();
}

void RQTripDetailCarView::resizeEvent(QResizeEvent *event)
{
    RQTripDetailBaseView::resizeEvent(event);
    for (QWidget *child : m_mapBgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_mapBgView->rect());
}

void RQTripDetailCarView::layoutPage()
{
    const int width = int(RQScreen::mainScreenBounds().width()) - 20;
    int y = headerView()->height() + 5;
    m_mapBgView->setGeometry(10, y, width - 20, kMapHeight);
    for (QWidget *child : m_mapBgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_mapBgView->rect());
    y += kMapHeight + 8;
    m_totalPriceLabel->setGeometry(15, y, 160, 26);
    m_detailButton->setGeometry(width - 15 - 90, y, 90, 28);
    y += 34;
    LayoutLeftRightLabelView *rows = labelView();
    rows->setGeometry(0, y, width, 10);
    rows->setNeedsLayoutUI(true);
    y = rows->y() + rows->height() + 4;
    m_showDetailButton->setGeometry(width / 2 - 50, y, 100, 26);
    y += 34;
    m_bottomLine->setGeometry(0, 0, width, 1);
    m_bottomButton->setGeometry(15, 6, width - 30, 38);
    // On a detail page the bar lies under the page's scrolling part; alone, it ends the view.
    if (m_bottomBar->parentWidget() == this && m_bottomBar->isVisibleTo(this)) {
        m_bottomBar->setGeometry(0, y, width, kBottomBarHeight);
        y += kBottomBarHeight + 6;
    }
    resize(width, y + 10);
}

void RQTripDetailCarView::finishOrderOperation()
{
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), m_itineraryEntity.billnumber);
    if (m_navigationController)
        m_navigationController->popViewControllerAnimated(true);
}

void RQTripDetailCarView::pressCallButton()
{
    if (const CarEntity *car = carEntity())
        RQCallButton::showCallNumber(car->driverphone, window());
}

std::optional<CarEntity> RQTripDetailCarView::beginOrderOperation()
{
    const CarEntity *car = carEntity();
    if (!car)
        return std::nullopt;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
    CarEntity order = *car;
    if (!m_itineraryEntity.billnumber.isEmpty())
        order.billnumber = m_itineraryEntity.billnumber;
    return order;
}

void RQTripDetailCarView::pressTryAgainButton()
{
    const std::optional<CarEntity> order = beginOrderOperation();
    if (!order)
        return;
    QPointer<RQTripDetailCarView> self(this);
    TripNodeRequests::requestCarTryAgain(*order, this, [self](bool success, const ResponseData &, const RQError &error) {
        if (success && self)
            self->finishOrderOperation();
        RQProgressHUB::showWithText(error.domain());
    });
    ThirdPartyManager::logEventID(QStringLiteral("operation_car_rebook"), QStringLiteral("点击再次预订按钮"));
}

void RQTripDetailCarView::pressCancelOrderButton()
{
    const std::optional<CarEntity> order = beginOrderOperation();
    if (!order)
        return;
    QPointer<RQTripDetailCarView> self(this);
    TripNodeRequests::requestCancelCarOrderAfter(*order, askCancelFee, this,
                                                 [self](bool success, const ResponseData &, const RQError &error) {
        if (success) {
            RQProgressHUB::showWithText(error.domain().isEmpty() ? QStringLiteral("取消订单成功") : error.domain());
            if (self)
                self->finishOrderOperation();
        } else if (!error.domain().isEmpty()) {
            RQProgressHUB::showWithText(error.domain());
        } else {
            RQProgressHUB::dismiss();
        }
    });
    ThirdPartyManager::logEventID(QStringLiteral("click_cancel_po_btn"), QStringLiteral("点击取消订单按钮"));
}

void RQTripDetailCarView::pressCanSeeDetailPriceButton()
{
    const CarEntity *car = carEntity();
    if (!car)
        return;
    auto *settlement = new RQCarDetailListController();
    settlement->setMapView(BaiduMapViewManager::share()->mapView());
    settlement->setStratFee(car->startfee);
    settlement->setEntity(*car);
    if (m_navigationController)
        m_navigationController->pushViewController(settlement, true);
    else
        delete settlement;
    ThirdPartyManager::logEventID(QStringLiteral("click_billdetail_btn"), QStringLiteral("点击结算详情按钮"));
}

#include "moc_RQTripDetailCarView.cpp"
