#include "RQTripDetailPlainView.h"

#include "AlertLayoutLabelView.h"
#include "FlightOrderPrompts.h"
#include "FlightOrderRequests.h"
#include "LayoutLeftRightLabelView.h"
#include "RQColor.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQFlightBookingViewController.h"
#include "RQFlightData.h"
#include "RQFlightDetailController.h"
#include "RQFont.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQTripDetailHeaderView.h"
#include "ThirdPartyManager.h"
#include "TripPlanViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kMargin = 15;
constexpr int kLinkHeight = 30;
constexpr int kRouteHeight = 112;
constexpr int kButtonHeight = 36;

int contentWidth()
{
    return int(RQScreen::mainScreenBounds().width()) - 20;
}

QString yuan(double value)
{
    return QStringLiteral("%1%2").arg(QStringLiteral("¥ "), QString::number(value, 'f', 2));
}

} // namespace

RQTripDetailPlainView::RQTripDetailPlainView(QWidget *parent) : RQTripDetailBaseView(parent)
{
    setObjectName(QStringLiteral("flightDetailView"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    m_bgView1 = new QWidget(this);
    m_bgView1->setObjectName(QStringLiteral("flightChangeLinks"));
    auto linkPart = [this](QLabel *&caption, QPushButton *&number, const QString &name) {
        caption = new QLabel(m_bgView1);
        caption->setObjectName(name + QStringLiteral("Caption"));
        caption->setFont(RQFont::systemFontOfSize(13));
        number = new QPushButton(m_bgView1);
        number->setObjectName(name + QStringLiteral("Number"));
        number->setFlat(true);
        // The flight numbers of a change read as links, in the navigation bar's blue.
        number->setStyleSheet(QStringLiteral("color: %1; border: none; text-align: left;").arg(RQColor::navigationBarColor().name()));
    };
    linkPart(m_mealLeftNameLabel, m_mealLeftNoButton, QStringLiteral("flightLinkLeft"));
    linkPart(m_mealRightNameLabel, m_mealRightNoButton, QStringLiteral("flightLinkRight"));
    connect(m_mealLeftNoButton, &QPushButton::clicked, this, [this] {
        if (m_mealLeftNameLabel->text() == QStringLiteral("改签自"))
            pressFromBillNumberButton();
        else
            pressToBillNumberButton();
    });
    connect(m_mealRightNoButton, &QPushButton::clicked, this, [this] { pressToBillNumberButton(); });

    m_routeView = new QWidget(this);
    m_routeView->setObjectName(QStringLiteral("flightRoute"));
    m_fromCityLabel = label(QStringLiteral("flightFromCity"), RQFont::systemFontOfSize(15), RQColor::importantBlackColor(), left);
    m_toCityLabel = label(QStringLiteral("flightToCity"), RQFont::systemFontOfSize(15), RQColor::importantBlackColor(), right);
    m_fromTimeLabel = label(QStringLiteral("flightFromTime"), RQFont::boldSystemFontOfSize(24), RQColor::importantBlackColor(), left);
    m_toTimeLabel = label(QStringLiteral("flightToTime"), RQFont::boldSystemFontOfSize(24), RQColor::importantBlackColor(), right);
    m_timeCostLabel = label(QStringLiteral("flightTimeCost"), RQFont::systemFontOfSize(12), RQColor::ordinaryMiddlingColor(), Qt::AlignCenter);
    m_transferLabel = label(QStringLiteral("flightTransfer"), RQFont::systemFontOfSize(12), RQColor::ordinaryMiddlingColor(), Qt::AlignCenter);
    m_fromPortnameLabel = label(QStringLiteral("flightFromPort"), RQFont::systemFontOfSize(12), RQColor::ordinaryDeepColor(), left);
    m_toPortnameLabel = label(QStringLiteral("flightToPort"), RQFont::systemFontOfSize(12), RQColor::ordinaryDeepColor(), right);
    m_fromDateLabel = label(QStringLiteral("flightFromDate"), RQFont::systemFontOfSize(12), RQColor::ordinaryMiddlingColor(), left);
    m_toDateLabel = label(QStringLiteral("flightToDate"), RQFont::systemFontOfSize(12), RQColor::ordinaryMiddlingColor(), right);
    for (QLabel *l : {m_fromCityLabel, m_toCityLabel, m_fromTimeLabel, m_toTimeLabel, m_timeCostLabel, m_transferLabel,
                      m_fromPortnameLabel, m_toPortnameLabel, m_fromDateLabel, m_toDateLabel})
        l->setParent(m_routeView);
    m_detailButton = button(QStringLiteral("flightDetailButton"), QStringLiteral("航班详情"), &RQTripDetailPlainView::pressDetailFlightButton);
    m_detailButton->setParent(m_routeView);
    m_detailButton->setStyleSheet(QStringLiteral("color: #1E7DE6; border: none; font-size: 12px;"));

    m_failReasonLabel = label(QStringLiteral("flightFailReason"), RQFont::systemFontOfSize(13), RQColor::auxiliaryRedColor(), left);
    m_failReasonLabel->setWordWrap(true);

    m_priceView = new QWidget(this);
    m_priceView->setObjectName(QStringLiteral("flightPrice"));
    m_gaiqianTuipiaoLabel1 = label(QStringLiteral("flightFeeLine1"), RQFont::systemFontOfSize(13), RQColor::ordinaryDeepColor(), right);
    m_gaiqianTuipiaoLabel2 = label(QStringLiteral("flightFeeLine2"), RQFont::systemFontOfSize(13), RQColor::ordinaryDeepColor(), right);
    m_totalPriceLabel = label(QStringLiteral("flightTotalPrice"), RQFont::boldSystemFontOfSize(18), RQColor::importantOrangeColor(), right);
    for (QLabel *l : {m_gaiqianTuipiaoLabel1, m_gaiqianTuipiaoLabel2, m_totalPriceLabel})
        l->setParent(m_priceView);
    m_tuigaiqianButton = button(QStringLiteral("flightRulesButton"), QString(), &RQTripDetailPlainView::pressTuigaiqianRoleButton);
    m_tuigaiqianButton->setParent(m_priceView);
    m_tuigaiqianButton->setStyleSheet(QStringLiteral("color: #1E7DE6; border: none; text-align: left;"));
    m_priceButton = button(QStringLiteral("flightPriceButton"), QStringLiteral("?"), &RQTripDetailPlainView::pressQuestionButton);
    m_priceButton->setParent(m_priceView);
    m_priceButton->setStyleSheet(QStringLiteral("color: #1E7DE6; border: 1px solid #1E7DE6; border-radius: 9px;"));

    m_buttonView = new QWidget(this);
    m_buttonView->setObjectName(QStringLiteral("flightActions"));
    m_gaiqianButton = button(QStringLiteral("flightChangeButton"), QStringLiteral("改签"), &RQTripDetailPlainView::pressGaiqianButton);
    m_tuipiaoButton = button(QStringLiteral("flightRefundButton"), QStringLiteral("退票"), &RQTripDetailPlainView::pressTuipiaoButton);
    m_cancelGaiqianButton =
        button(QStringLiteral("flightRevokeChangeButton"), QStringLiteral("撤销改签"), &RQTripDetailPlainView::pressCancelGaiqianButton);
    for (QPushButton *b : {m_gaiqianButton, m_tuipiaoButton, m_cancelGaiqianButton}) {
        b->setParent(m_buttonView);
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: #FF9A14; border-radius: 4px; }"
                                        "QPushButton:disabled { background-color: #CCCCCC; }"));
    }
}

QLabel *RQTripDetailPlainView::label(const QString &name, const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *l = new QLabel(this);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(alignment);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

QPushButton *RQTripDetailPlainView::button(const QString &name, const QString &title, void (RQTripDetailPlainView::*action)())
{
    auto *b = new QPushButton(title, this);
    b->setObjectName(name);
    b->setFlat(true);
    connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    return b;
}

void RQTripDetailPlainView::setDataSource(const BaseTripEntity &node)
{
    // A node without its plan's number takes it, so its links and requests name the plan.
    FlightsEntity own = static_cast<const FlightsEntity &>(node);
    if (own.billnumber.isEmpty())
        own.billnumber = m_itineraryEntity.billnumber;
    RQTripDetailBaseView::setDataSource(own);
    const FlightsEntity *flight = flightEntity();

    m_failReasonLabel->setText(flight->failmemo);
    m_failReasonLabel->setVisible(!flight->failmemo.isEmpty());

    const RQDate begin = flight->beginDate();
    const RQDate end = flight->endDate();
    m_fromCityLabel->setText(flight->fromcityname);
    m_fromPortnameLabel->setText(flight->fromPortFullName());
    m_fromTimeLabel->setText(begin.hasDate() ? begin.timeString() : QString());
    m_fromDateLabel->setText(begin.hasDate() ? begin.dateString() : QString());
    m_toCityLabel->setText(flight->tocityname);
    m_toPortnameLabel->setText(flight->toPortFullName());
    m_toTimeLabel->setText(end.hasDate() ? end.timeString() : QString());
    m_toDateLabel->setText(end.hasDate() ? end.dateString() : QString());
    m_transferLabel->setText(flight->transferCityString());
    m_detailButton->setVisible(!flight->isDirectFlight());
    m_tuigaiqianButton->setText(flight->tuigaiqianDisplayText());
    m_timeCostLabel->setText(flight->timeIntervalDescriptionWithBeginDateAndEndDate());

    // The rows; a row without a value is not shown.
    LayoutLeftRightLabelView *rows = labelView();
    rows->removeLeftViewsAndRightViews();
    rows->addLeftLabelText(QStringLiteral("客票单号"), flight->status == 20100 ? QString() : flight->ticketnum);
    rows->addLeftLabelText(QStringLiteral("乘机人员"), flight->passengername);
    if (flight->isChinaOutFlight()) {
        const QList<FlightsEntity> legs = flight->stopOverFlights();
        QStringList meals;
        for (const FlightsEntity &leg : legs) {
            if (leg.meal.isEmpty())
                continue;
            const bool served = leg.meal == QLatin1String("true") || leg.meal == QLatin1String("1");
            if (legs.size() == 1)
                meals << (served ? QStringLiteral("有") : QStringLiteral("无"));
            else
                meals << QStringLiteral("%1 %2餐食").arg(leg.flightnum, served ? QStringLiteral("提供") : QStringLiteral("不提供"));
        }
        rows->addLeftLabelText(QStringLiteral("有/无餐食"), meals.join(QLatin1Char('\n')));
    }
    rows->addLeftLabelText(QStringLiteral("退票事由"), flight->explain);
    addCommomReasonOnLabelView();

    updateBottomButtonWithEntity(*flight);
    updatePriceWithEntity(*flight);
    updateFlightStatusWithEntity(*flight);
    layoutPlainView();
}

void RQTripDetailPlainView::updateBottomButtonWithEntity(const FlightsEntity &flight)
{
    updateTicketButtons(m_gaiqianButton, m_tuipiaoButton, m_cancelGaiqianButton, flight, flight.status == 40000, true);
}

void RQTripDetailPlainView::updatePriceWithEntity(const FlightsEntity &flight)
{
    QStringList lines;
    if (!flight.fee.isEmpty())
        lines << QStringLiteral("改签费: %1").arg(yuan(flight.fee.toDouble()));
    if (!flight.refundamount.isEmpty())
        lines << QStringLiteral("退票费: %1").arg(yuan(flight.refundamount.toDouble()));
    m_gaiqianTuipiaoLabel1->hide();
    m_gaiqianTuipiaoLabel2->hide();
    QLabel *targets[] = {m_gaiqianTuipiaoLabel1, m_gaiqianTuipiaoLabel2};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        targets[i]->setText(lines.at(i));
        targets[i]->show();
    }
    m_totalPriceLabel->setText(yuan(flight.otherPirce() + flight.finallyprice.toDouble()));
}

void RQTripDetailPlainView::updateFlightStatusWithEntity(const FlightsEntity &flight)
{
    for (QWidget *view : std::initializer_list<QWidget *>{m_mealLeftNameLabel, m_mealLeftNoButton, m_mealRightNameLabel, m_mealRightNoButton})
        view->hide();
    const bool fromKnown = !flight.frombillnumber.isEmpty() && !flight.fromflightnum.isEmpty();
    const bool toKnown = !flight.tobillnumber.isEmpty() && !flight.toflightnum.isEmpty();
    m_bgView1->setVisible(fromKnown || toKnown);
    m_fromLinkBillNumber = fromKnown ? flight.frombillnumber : QString();
    m_toLinkBillNumber = toKnown ? flight.tobillnumber : QString();
    if (fromKnown) {
        m_mealLeftNameLabel->setText(QStringLiteral("改签自"));
        m_mealLeftNoButton->setText(flight.fromflightnum);
        m_mealLeftNameLabel->show();
        m_mealLeftNoButton->show();
    }
    if (toKnown) {
        QLabel *caption = fromKnown ? m_mealRightNameLabel : m_mealLeftNameLabel;
        QPushButton *number = fromKnown ? m_mealRightNoButton : m_mealLeftNoButton;
        caption->setText(QStringLiteral("改签至"));
        number->setText(flight.toflightnum);
        caption->show();
        number->show();
    }
}

void RQTripDetailPlainView::layoutPlainView()
{
    const int width = contentWidth();
    int y = headerView()->height();
    if (m_bgView1->isVisibleTo(this)) {
        m_bgView1->setGeometry(0, y, width, kLinkHeight);
        const int half = width / 2;
        m_mealLeftNameLabel->setGeometry(kMargin, 5, 50, 20);
        m_mealLeftNoButton->setGeometry(kMargin + 50, 5, half - kMargin - 50, 20);
        m_mealRightNameLabel->setGeometry(half, 5, 50, 20);
        m_mealRightNoButton->setGeometry(half + 50, 5, half - 50 - kMargin, 20);
        y += kLinkHeight;
    }
    m_routeView->setGeometry(0, y, width, kRouteHeight);
    const int side = 120;
    m_fromCityLabel->setGeometry(kMargin, 8, side, 22);
    m_toCityLabel->setGeometry(width - kMargin - side, 8, side, 22);
    m_fromTimeLabel->setGeometry(kMargin, 32, side, 32);
    m_toTimeLabel->setGeometry(width - kMargin - side, 32, side, 32);
    m_timeCostLabel->setGeometry(kMargin + side, 30, width - 2 * (kMargin + side), 18);
    m_transferLabel->setGeometry(kMargin + side, 50, width - 2 * (kMargin + side), 18);
    m_detailButton->setGeometry(kMargin + side, 70, width - 2 * (kMargin + side), 20);
    m_fromPortnameLabel->setGeometry(kMargin, 68, side, 20);
    m_toPortnameLabel->setGeometry(width - kMargin - side, 68, side, 20);
    m_fromDateLabel->setGeometry(kMargin, 88, side, 18);
    m_toDateLabel->setGeometry(width - kMargin - side, 88, side, 18);
    y += kRouteHeight;
    if (m_failReasonLabel->isVisibleTo(this)) {
        const int textHeight = m_failReasonLabel->heightForWidth(width - 2 * kMargin);
        m_failReasonLabel->setGeometry(kMargin, y, width - 2 * kMargin, std::max(textHeight, 18) + 10);
        y += m_failReasonLabel->height();
    }
    LayoutLeftRightLabelView *rows = labelView();
    rows->setGeometry(0, y + 5, width, 10);
    rows->setNeedsLayoutUI(true);
    y = rows->y() + rows->height() + 10;

    int priceY = 0;
    for (QLabel *fee : {m_gaiqianTuipiaoLabel1, m_gaiqianTuipiaoLabel2}) {
        if (fee->isVisibleTo(this)) {
            fee->setGeometry(kMargin, priceY, width - 2 * kMargin, 20);
            priceY += 22;
        }
    }
    m_tuigaiqianButton->setGeometry(kMargin, priceY + 4, 120, 24);
    m_totalPriceLabel->setGeometry(width - kMargin - 24 - 150, priceY, 150, 32);
    m_priceButton->setGeometry(width - kMargin - 18, priceY + 7, 18, 18);
    m_priceView->setGeometry(0, y, width, priceY + 36);
    y += m_priceView->height() + 10;

    m_buttonView->setGeometry(0, y, width, kButtonHeight);
    const int buttonWidth = (width - 3 * kMargin) / 2;
    m_gaiqianButton->setGeometry(kMargin, 0, buttonWidth, kButtonHeight);
    m_tuipiaoButton->setGeometry(2 * kMargin + buttonWidth, 0, buttonWidth, kButtonHeight);
    m_cancelGaiqianButton->setGeometry(kMargin, 0, width - 2 * kMargin, kButtonHeight);
    resize(width, y + kButtonHeight + 20);
}

void RQTripDetailPlainView::pressDetailFlightButton()
{
    if (!flightEntity() || !m_navigationController)
        return;
    auto *detail = new RQFlightDetailController();
    detail->setDataSource(*flightEntity());
    m_navigationController->pushViewController(detail, true);
}

void RQTripDetailPlainView::pressTuigaiqianRoleButton()
{
    if (flightEntity())
        FlightOrderPrompts::showTuigaiqianRolesWindow(*flightEntity(), this);
}

void RQTripDetailPlainView::finishWithChangedTrip()
{
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), m_itineraryEntity.billnumber);
    if (m_navigationController)
        m_navigationController->popViewControllerAnimated(true);
}

void RQTripDetailPlainView::pressTuipiaoButton()
{
    if (!flightEntity())
        return;
    RQProgressHUB::dismiss();
    ThirdPartyManager::logEventID(QStringLiteral("operation_flight_refund"), QStringLiteral("点击机票退票按钮"));
    auto *alert = new RQCustomAlertView();
    alert->setObjectName(QStringLiteral("flightRefundReasonAlert"));
    const FlightsEntity flight = *flightEntity();
    QPointer<RQTripDetailPlainView> self(this);
    alert->setAlertViewBlock([self, flight](qint64, qint64, const QString &text) {
        if (!self)
            return;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("退票中..."));
        FlightOrderRequests::requestTuipiaoWithReason(flight, text, self,
                                                      [self](bool success, const ResponseData &, const RQError &error) {
                                                          if (!self)
                                                              return;
                                                          if (success)
                                                              self->finishWithChangedTrip();
                                                          RQProgressHUB::showWithText(error.domain());
                                                      });
    });
    alert->showWithType(2);
}

void RQTripDetailPlainView::pressGaiqianButton()
{
    if (!flightEntity() || !m_navigationController)
        return;
    auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket));
    data->setItineraryEntity(m_itineraryEntity, *flightEntity());
    BaseViewController *search =
        RQScreenRegistry::makeScreen(RQFlightBookingViewController::kScreenName, {{QStringLiteral("flightData"), QVariant::fromValue(data)}});
    if (search)
        m_navigationController->pushViewController(search, true);
}

void RQTripDetailPlainView::pressCancelGaiqianButton()
{
    if (!flightEntity())
        return;
    QPointer<RQTripDetailPlainView> self(this);
    FlightOrderPrompts::pressCancelGaiqian(*flightEntity(), this, [self](bool success, const ResponseData &, const RQError &) {
        if (success && self)
            self->finishWithChangedTrip();
    });
}

void RQTripDetailPlainView::pressQuestionButton()
{
    if (!flightEntity())
        return;
    const FlightsEntity &flight = *flightEntity();
    auto value = [](double amount) { return QStringLiteral("    %1").arg(yuan(amount)); };
    AlertLayoutLabelView *alert = AlertLayoutLabelView::alertViewWithTitle(QStringLiteral("价格信息"));
    alert->setObjectName(QStringLiteral("flightPriceAlert"));
    alert->layoutView()->leftTextColor = RQColor::blackColor();
    alert->addLeftText(QStringLiteral("票价"), value(flight.finallyprice.toDouble()));
    alert->addLeftText(flight.isChinaOutFlight() ? QStringLiteral("税费") : QStringLiteral("机建燃油"), value(flight.otherPirce()));
    if (!flight.fee.isEmpty())
        alert->addLeftText(QStringLiteral("改签费"), value(flight.fee.toDouble()));
    if (!flight.refundamount.isEmpty())
        alert->addLeftText(QStringLiteral("退票费"), value(flight.refundamount.toDouble()));
    alert->addLeftText(QStringLiteral("  "), QStringLiteral("  "));
    alert->addLeftText(QStringLiteral("  "), QStringLiteral("  "));
    alert->show();
}

void RQTripDetailPlainView::pressFromBillNumberButton()
{
    pushToBillNumber(m_fromLinkBillNumber);
}

void RQTripDetailPlainView::pressToBillNumberButton()
{
    pushToBillNumber(m_toLinkBillNumber);
}

void RQTripDetailPlainView::pushToBillNumber(const QString &billNumber)
{
    if (billNumber.isEmpty())
        return;
    TripPlanViewController::pushToBillnumber(billNumber, false, m_navigationController);
}

#include "moc_RQTripDetailPlainView.cpp"
