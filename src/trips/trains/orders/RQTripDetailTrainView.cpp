/*
 * Shows one booked train on a trip detail page and starts the actions on it. setDataSource hands
 * the node to the base, fills the labels, lets the setup methods decide what is visible, and last
 * calls layoutPage, which places things by that visibility. The button handlers fetch the train
 * anew and do nothing when there is none. Refund and change cancellation answer through a callback
 * and meet in finishOrderOperation, which announces the changed trip and leaves the page.
 * Rebooking opens the train search with a trimmed copy of the trip.
 */
#include "RQTripDetailTrainView.h"

#include "AlertLayoutLabelView.h"
#include "LayoutLeftRightLabelView.h"
#include "RQAttributedButton.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQNotificationCenter.h"
#include "RQRowLabel.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "TrainScreens.h"
#include "RQServerTime.h"
#include "RQStringSize.h"
#include "RQTrainData.h"
#include "RQTripDetailHeaderView.h"
#include "TrainEntityPress.h"
#include "TripPlanViewController.h"

#include <QLabel>
#include <QPointer>
#include <memory>

namespace {

RQBaseButton *makeActionButton(QWidget *parent, const QString &name, const QString &title)
{
    // The parent owns the button, as Qt deletes children together with their parent.
    auto *button = new RQBaseButton(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleFont(RQFont::UIFontOfSize(14));
    button->setTitleColor(RQColor::navigationBarColor());
    button->setTitleColor(RQColor::ordinaryMiddlingColor(), RQBaseButton::Disabled);
    button->setBorderColor(RQColor::separatorColor());
    button->setBorderWidth(1);
    button->setCornerRadius(4);
    return button;
}

QString yuan(double amount)
{
    // The amount has two decimals throughout, so 12.5 reads "¥ 12.50".
    return QStringLiteral("%1%2").arg(QStringLiteral("¥ "), QString::number(amount, 'f', 2));
}

} // namespace

RQTripDetailTrainView::RQTripDetailTrainView(QWidget *parent) : RQTripDetailBaseView(parent)
{
    // The children are made once and without positions here; texts and geometry wait for
    // setDataSource, which may run again on the same widgets.
    setObjectName(QStringLiteral("tripDetailTrainView"));
    const QFont big = RQFont::UIBoldFontOfSize(22);
    const QFont station = RQFont::UIFontOfSize(16);
    const QFont small = RQFont::UIFontOfSize(12);
    m_fromStationLabel = RQRowLabel::make(this, QStringLiteral("fromStationLabel"), station, RQColor::importantBlackColor());
    m_toStationLabel = RQRowLabel::make(this, QStringLiteral("toStationLabel"), station, RQColor::importantBlackColor(),
                                        Qt::AlignRight | Qt::AlignVCenter);
    m_fromTimeLabel = RQRowLabel::make(this, QStringLiteral("fromTimeLabel"), big, RQColor::importantBlackColor());
    m_toTimeLabel = RQRowLabel::make(this, QStringLiteral("toTimeLabel"), big, RQColor::importantBlackColor(), Qt::AlignRight | Qt::AlignVCenter);
    m_fromDateLabel = RQRowLabel::make(this, QStringLiteral("fromDateLabel"), small, RQColor::ordinaryDeepColor());
    m_toDateLabel = RQRowLabel::make(this, QStringLiteral("toDateLabel"), small, RQColor::ordinaryDeepColor(), Qt::AlignRight | Qt::AlignVCenter);
    m_timeCostLabel = RQRowLabel::make(this, QStringLiteral("timeCostLabel"), small, RQColor::ordinaryMiddlingColor(), Qt::AlignCenter);
    m_failReasonLabel = RQRowLabel::make(this, QStringLiteral("failReasonLabel"), RQFont::UIFontOfSize(13), RQColor::ordinaryMiddlingColor());
    // setupFailReasonView reserves the height of several lines, which only a wrapping label can
    // fill.
    m_failReasonLabel->setWordWrap(true);
    m_totalPriceLabel = RQRowLabel::make(this, QStringLiteral("totalPriceLabel"), RQFont::UIBoldFontOfSize(18), RQColor::importantOrangeColor());
    m_questionButton = makeActionButton(this, QStringLiteral("priceQuestionButton"), QStringLiteral("?"));
    // Half of the 20 by 20 size set in layoutPage, which makes the button round.
    m_questionButton->setCornerRadius(10);
    m_gaiqianTuipiaoLabel1 = RQRowLabel::make(this, QStringLiteral("gaiqianTuipiaoLabel1"), small, RQColor::ordinaryDeepColor(),
                                              Qt::AlignRight | Qt::AlignVCenter);
    m_gaiqianTuipiaoLabel2 = RQRowLabel::make(this, QStringLiteral("gaiqianTuipiaoLabel2"), small, RQColor::ordinaryDeepColor(),
                                              Qt::AlignRight | Qt::AlignVCenter);

    m_tuipiaoButton = makeActionButton(this, QStringLiteral("tuipiaoButton"), QStringLiteral("退票"));
    m_gaiqianButton = makeActionButton(this, QStringLiteral("gaiqianButton"), QStringLiteral("改签"));
    m_cancelGaiqianButton = makeActionButton(this, QStringLiteral("cancelGaiqianButton"), QStringLiteral("撤销改签"));
    m_tuigaiqianButton = makeActionButton(this, QStringLiteral("tuigaiqianButton"), QStringLiteral("退改签说明"));

    // The links to the other tickets sit in a strip of their own, so hiding the strip hides the
    // whole row, and their coordinates count from its corner.
    m_bgView1 = new QWidget(this);
    m_bgView1->setObjectName(QStringLiteral("bgView1"));
    m_mealLeftNameLabel = RQRowLabel::make(m_bgView1, QStringLiteral("mealLeftNameLabel"), RQFont::UIFontOfSize(13), RQColor::ordinaryDeepColor());
    m_mealRightNameLabel = RQRowLabel::make(m_bgView1, QStringLiteral("mealRightNameLabel"), RQFont::UIFontOfSize(13), RQColor::ordinaryDeepColor());
    m_mealLeftNoButton = new RQAttributedButton(m_bgView1);
    m_mealLeftNoButton->setObjectName(QStringLiteral("mealLeftNoButton"));
    m_mealRightNoButton = new RQAttributedButton(m_bgView1);
    m_mealRightNoButton->setObjectName(QStringLiteral("mealRightNoButton"));

    connect(m_tuipiaoButton, &QAbstractButton::clicked, this, &RQTripDetailTrainView::pressTuipiaoButton);
    connect(m_gaiqianButton, &QAbstractButton::clicked, this, &RQTripDetailTrainView::pressGaiqianButton);
    connect(m_cancelGaiqianButton, &QAbstractButton::clicked, this, &RQTripDetailTrainView::pressCancelGaiqianButton);
    connect(m_tuigaiqianButton, &QAbstractButton::clicked, this, &RQTripDetailTrainView::pressTuigaiqianRoleButton);
    connect(m_questionButton, &QAbstractButton::clicked, this, &RQTripDetailTrainView::pressQuestionButton);
    // The left button serves either link, so its target is picked at the click from
    // m_leftIsToLink, not fixed when connecting. The right one only leads to the later ticket.
    connect(m_mealLeftNoButton, &QAbstractButton::clicked, this,
            [this] { m_leftIsToLink ? pressToBillNumberButton() : pressFromBillNumberButton(); });
    connect(m_mealRightNoButton, &QAbstractButton::clicked, this, &RQTripDetailTrainView::pressToBillNumberButton);
}

QString RQTripDetailTrainView::stationText(const QString &cityName, const QString &stationName)
{
    // Keeps the city from standing twice: 北京 with 北京南 gives 北京南, while 上海 with 虹桥 gives 上海虹桥.
    if (!cityName.isEmpty() && stationName.contains(cityName))
        return stationName;
    return cityName + stationName;
}

QStringList RQTripDetailTrainView::feeLines(const TrainEntity &train)
{
    // At most two lines come out, the change fee before the refund fee, which matches the two
    // labels in setupPriceView. An empty text means no fee, but "0" still makes a line with ¥
    // 0.00, as does a text that is no number.
    QStringList lines;
    if (!train.fee.isEmpty())
        lines << QStringLiteral("改签费: %1").arg(yuan(train.fee.toDouble()));
    if (!train.refundamount.isEmpty())
        lines << QStringLiteral("退票费: %1").arg(yuan(train.refundamount.toDouble()));
    return lines;
}

void RQTripDetailTrainView::setDataSource(const BaseTripEntity &node)
{
    // The base takes the node first, so that trainEntity() answers for the new trip and not the
    // previous one.
    RQTripDetailBaseView::setDataSource(node);
    const TrainEntity *train = trainEntity();
    // For a node without a train, the labels below keep what they showed before.
    if (!train)
        return;
    m_fromStationLabel->setText(stationText(train->fromcityname, train->fromstationname));
    m_toStationLabel->setText(stationText(train->tocityname, train->tostationname));
    const RQDate begin = train->beginDate();
    const RQDate end = train->endDate();
    // A null date leaves its labels empty, so no text is formatted from a missing date.
    m_fromTimeLabel->setText(begin.isNull() ? QString() : begin.timeString());
    m_fromDateLabel->setText(begin.isNull() ? QString() : begin.dateString());
    m_toTimeLabel->setText(end.isNull() ? QString() : end.timeString());
    m_toDateLabel->setText(end.isNull() ? QString() : end.dateString());
    m_timeCostLabel->setText(train->timeIntervalDescriptionWithBeginDateAndEndDate());
    // These four decide visibility and the height of the fail reason, both of which layoutPage
    // reads, so they must run before it.
    setupFailReasonView();
    setupBottomButtonView();
    setupPriceView();
    setupGaiqianZiOrZhiView();

    // The ticket's rows come first, then the reasons the base adds.
    LayoutLeftRightLabelView *rows = labelView();
    // The rows of the previous call have to go, or a second setDataSource would list the traveller
    // and seat twice.
    rows->removeLeftViewsAndRightViews();
    rows->addLeftLabelText(QStringLiteral("乘车人员"), train->passengername);
    rows->addLeftLabelText(QStringLiteral("席座"), QStringLiteral("%1 %2").arg(train->zwname, train->cxin));
    addCommomReasonOnLabelView();
    // Comes last, because the page height follows from the rows just added.
    layoutPage();
}

void RQTripDetailTrainView::setupFailReasonView()
{
    const TrainEntity *train = trainEntity();
    m_failReasonHeight = 0;
    // Status 4 is tested first, so its collection note is shown even when the ticket also has a
    // fail memo. Each branch that shows text sets the colour as well, since the label may still
    // carry the red of an earlier ticket.
    if (train->orderstatus == 4) {
        m_failReasonLabel->setText(kCollectionNote);
        RQLabelExtension::setTextColor(m_failReasonLabel, RQColor::ordinaryMiddlingColor());
    } else if (train->failmemo.isEmpty()) {
        // With the label hidden, layoutPage skips it and the price row moves up.
        m_failReasonLabel->clear();
        m_failReasonLabel->hide();
        return;
    } else {
        m_failReasonLabel->setText(train->failmemo);
        RQLabelExtension::setTextColor(m_failReasonLabel, RQColor::redTextColor());
    }
    // Measured at the width it is drawn in (the page, 20 narrower than the screen, less its
    // margins), so that a long reason is never cut.
    const double width = RQScreen::mainScreenBounds().width() - 20 - 30;
    // The text must be set before it is measured. On a screen 375 wide the width is 375 - 20 - 30
    // = 325, the same as width - 30 in layoutPage. The cast drops a fraction, which the extra 10
    // makes up for.
    m_failReasonHeight = int(RQStringSize::heightWithFont(m_failReasonLabel->text(), m_failReasonLabel->font(), width)) + 10;
    m_failReasonLabel->show();
}

void RQTripDetailTrainView::setupBottomButtonView()
{
    const TrainEntity *train = trainEntity();
    // The first flag needs status 4 and a departure still ahead: server time minus departure stays
    // below 0 until the train leaves. Server time keeps a wrong device clock out of this. The
    // second flag is true for order types 0 and 1.
    updateTicketButtons(m_gaiqianButton, m_tuipiaoButton, m_cancelGaiqianButton, *train,
                        train->orderstatus == 4 && RQServerTime::timeIntervalSinceDate(train->beginDate()) < 0,
                        train->orderType() == 0 || train->orderType() == 1);
}

void RQTripDetailTrainView::setupPriceView()
{
    const TrainEntity *train = trainEntity();
    const QStringList lines = feeLines(*train);
    // Both labels are hidden first, or a ticket without fees would keep the lines of the one shown
    // before. A single fee of either kind takes the first label.
    m_gaiqianTuipiaoLabel1->hide();
    m_gaiqianTuipiaoLabel2->hide();
    if (!lines.isEmpty()) {
        m_gaiqianTuipiaoLabel1->setText(lines.at(0));
        m_gaiqianTuipiaoLabel1->show();
    }
    if (lines.size() > 1) {
        m_gaiqianTuipiaoLabel2->setText(lines.at(1));
        m_gaiqianTuipiaoLabel2->show();
    }
    // The change and refund fees are not part of this sum: a price of 100 and other costs of 5
    // read "¥ 105.00", whatever the fee lines say.
    m_totalPriceLabel->setText(yuan(train->price + train->otherPirce()));
}

void RQTripDetailTrainView::setupGaiqianZiOrZhiView()
{
    const TrainEntity *train = trainEntity();
    // All four start hidden, so that only a pair with data is shown after a new ticket arrives.
    m_mealLeftNameLabel->hide();
    m_mealLeftNoButton->hide();
    m_mealRightNameLabel->hide();
    m_mealRightNoButton->hide();
    // A link needs both the bill number it opens and the train number it shows; with one of them
    // missing it is left out.
    const bool from = !train->frombillnumber.isEmpty() && !train->fromtrainno.isEmpty();
    const bool to = !train->tobillnumber.isEmpty() && !train->totrainnumber.isEmpty();
    m_bgView1->setVisible(from || to);
    // True only when the later ticket stands alone. It then uses the left pair, and the click must
    // open tobillnumber instead of frombillnumber.
    m_leftIsToLink = !from && to;
    if (from) {
        m_mealLeftNameLabel->setText(QStringLiteral("改签自"));
        m_mealLeftNoButton->setBlueText(train->fromtrainno);
        m_mealLeftNameLabel->show();
        m_mealLeftNoButton->show();
    }
    if (to) {
        // With both links the later ticket goes to the right; alone it moves left, so that no gap
        // stays in front of it.
        QLabel *caption = from ? m_mealRightNameLabel : m_mealLeftNameLabel;
        RQAttributedButton *button = from ? m_mealRightNoButton : m_mealLeftNoButton;
        caption->setText(QStringLiteral("改签至"));
        button->setBlueText(train->totrainnumber);
        caption->show();
        button->show();
    }
}

void RQTripDetailTrainView::layoutPage()
{
    // The page is 20 narrower than the screen. From here y runs down the page, and each optional
    // block adds to it only when it is shown.
    const int width = int(RQScreen::mainScreenBounds().width()) - 20;
    int y = headerView()->height() + 5;
    m_fromStationLabel->setGeometry(15, y, 130, 22);
    m_toStationLabel->setGeometry(width - 145, y, 130, 22);
    // Fills the space between the two time labels, each of which ends 115 from its edge.
    m_timeCostLabel->setGeometry(115, y + 30, width - 230, 20);
    m_fromTimeLabel->setGeometry(15, y + 24, 100, 30);
    m_toTimeLabel->setGeometry(width - 115, y + 24, 100, 30);
    m_fromDateLabel->setGeometry(15, y + 56, 120, 18);
    m_toDateLabel->setGeometry(width - 135, y + 56, 120, 18);
    y += 80;
    // isVisibleTo() also answers true while the page itself is not on screen yet. isVisible()
    // would be false then, and no room would be kept for the reason.
    if (m_failReasonLabel->isVisibleTo(this)) {
        m_failReasonLabel->setGeometry(15, y, width - 30, m_failReasonHeight);
        y += m_failReasonHeight + 5;
    }
    m_totalPriceLabel->setGeometry(15, y, 140, 26);
    // Finds the width the amount needs, so that the question button can sit 6 to its right. It
    // changes the height too, which the next line sets back to 26.
    m_totalPriceLabel->adjustSize();
    m_totalPriceLabel->resize(m_totalPriceLabel->width(), 26);
    m_questionButton->setGeometry(m_totalPriceLabel->x() + m_totalPriceLabel->width() + 6, y + 3, 20, 20);
    m_gaiqianTuipiaoLabel1->setGeometry(width - 175, y, 160, 18);
    m_gaiqianTuipiaoLabel2->setGeometry(width - 175, y + 20, 160, 18);
    // The second fee line ends at y + 38, so the step grows to 44; otherwise 32 clears the price,
    // which is 26 high.
    y += m_gaiqianTuipiaoLabel2->isVisibleTo(this) ? 44 : 32;
    // Three equal columns between margins of 15 with two gaps of 10: a width of 355 gives (355 -
    // 50) / 3 = 101.
    const int buttonWidth = (width - 30 - 20) / 3;
    m_tuipiaoButton->setGeometry(15, y, buttonWidth, 32);
    m_gaiqianButton->setGeometry(15 + buttonWidth + 10, y, buttonWidth, 32);
    // Spans the first two columns and their gap, 2 * 101 + 10 = 212 in that example. It lies over
    // the refund and change buttons, so showing it together with them would cover them.
    m_cancelGaiqianButton->setGeometry(15, y, 2 * buttonWidth + 10, 32);
    // Placed from the right edge, so the pixels lost in the division widen the gap before it and
    // the margin stays 15.
    m_tuigaiqianButton->setGeometry(width - 15 - buttonWidth, y, buttonWidth, 32);
    y += 42;
    if (m_bgView1->isVisibleTo(this)) {
        m_bgView1->setGeometry(0, y, width, 26);
        // These positions count from the strip, not the page, so y is 0.
        m_mealLeftNameLabel->setGeometry(15, 0, 50, 26);
        m_mealLeftNoButton->setGeometry(65, 0, 90, 26);
        m_mealRightNameLabel->setGeometry(width / 2, 0, 50, 26);
        m_mealRightNoButton->setGeometry(width / 2 + 50, 0, 90, 26);
        y += 32;
    }
    LayoutLeftRightLabelView *rows = labelView();
    // The height of 10 is provisional. The page height is read from the rows after their layout
    // has been asked for, so the three lines must keep this order.
    rows->setGeometry(0, y, width, 10);
    rows->setNeedsLayoutUI(true);
    resize(width, rows->y() + rows->height() + 20);
}

void RQTripDetailTrainView::finishOrderOperation(bool success)
{
    // A failed operation changes nothing here and the page stays open.
    if (!success)
        return;
    // The notice goes out before the page is popped, because the pop may take this view and its
    // trip away.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), m_itineraryEntity.billnumber);
    if (m_navigationController)
        m_navigationController->popViewControllerAnimated(true);
}

void RQTripDetailTrainView::pressTuipiaoButton()
{
    const TrainEntity *train = trainEntity();
    if (!train)
        return;
    // The answer may come after the page is gone. QPointer turns null when the view is destroyed,
    // and the callback then does nothing; a captured this would dangle.
    QPointer<RQTripDetailTrainView> self(this);
    TrainEntityPress::pressTuipiao(*train, this, [self](bool success, const ResponseData &, const RQError &) {
        if (self)
            self->finishOrderOperation(success);
    });
}

void RQTripDetailTrainView::pressCancelGaiqianButton()
{
    const TrainEntity *train = trainEntity();
    if (!train)
        return;
    // Guarded like the refund, since this answer can also arrive after the view is gone.
    QPointer<RQTripDetailTrainView> self(this);
    TrainEntityPress::pressCancelGaiqian(*train, this, [self](bool success, const ResponseData &, const RQError &) {
        if (self)
            self->finishOrderOperation(success);
    });
}

void RQTripDetailTrainView::pressGaiqianButton()
{
    const TrainEntity *train = trainEntity();
    if (!train)
        return;
    // A change of the ticket: the search gets a copy of the trip without it, so this page's
    // trip stays whole.
    auto data = std::make_shared<RQTrainData>(RQTrainData::dataWithTrainCreateType(2));
    // Copied by value, so the removal below works on this trip and not on the page's own.
    ItineraryEntity trip = m_itineraryEntity;
    for (const TrainEntity &each : std::as_const(trip.trainList)) {
        if (each == *train) {
            trip.removeEntity(&each);
            // The loop must end here, since the removal can leave its iterators and the reference
            // each invalid. Only the first equal ticket is taken out.
            break;
        }
    }
    data->setItineraryEntity(trip);
    // The old ticket travels separately, as the trip no longer holds it; the search model takes
    // its cities and day from here. entity stays unset until a new train is picked.
    data->oldEntity = *train;
    data->entity.reset();
    // The train search in rebook mode, with "trainData": a booking state changing this ticket
    // (create type 2) in a copy of its trip without it.
    RQScreenRegistry::pushScreen(m_navigationController, TrainScreens::kTrainBook,
                                 {{QStringLiteral("trainData"), QVariant::fromValue(data)}});
}

void RQTripDetailTrainView::pressTuigaiqianRoleButton()
{
    if (const TrainEntity *train = trainEntity())
        TrainEntityPress::showRule(*train, m_navigationController);
}

void RQTripDetailTrainView::pressQuestionButton()
{
    const TrainEntity *train = trainEntity();
    if (!train)
        return;
    const QString prefix = QStringLiteral("    %1").arg(QStringLiteral("¥ "));
    // prefix is captured by reference, so amount must not be kept beyond this method.
    auto amount = [&prefix](double value) { return QStringLiteral("%1%2").arg(prefix, QString::number(value, 'f', 2)); };
    AlertLayoutLabelView *alert = AlertLayoutLabelView::alertViewWithTitle(QStringLiteral("价格信息"));
    alert->setObjectName(QStringLiteral("trainPriceAlert"));
    alert->layoutView()->leftTextColor = RQColor::blackColor();
    // These two rows add up to the total on the page. The fees below follow only when the ticket
    // has them, by the same test as in feeLines.
    alert->addLeftText(QStringLiteral("票价"), amount(train->price));
    alert->addLeftText(QStringLiteral("服务费"), amount(train->otherPirce()));
    if (!train->fee.isEmpty())
        alert->addLeftText(QStringLiteral("改签费"), amount(train->fee.toDouble()));
    if (!train->refundamount.isEmpty())
        alert->addLeftText(QStringLiteral("退票费"), amount(train->refundamount.toDouble()));
    // Two blank rows leave room under the amounts.
    alert->addLeftText(QStringLiteral("  "), QStringLiteral("  "));
    alert->addLeftText(QStringLiteral("  "), QStringLiteral("  "));
    alert->show();
}

void RQTripDetailTrainView::pressFromBillNumberButton()
{
    if (const TrainEntity *train = trainEntity())
        pushToBillNumber(train->frombillnumber);
}

void RQTripDetailTrainView::pressToBillNumberButton()
{
    if (const TrainEntity *train = trainEntity())
        pushToBillNumber(train->tobillnumber);
}

void RQTripDetailTrainView::pushToBillNumber(const QString &billNumber)
{
    // Both links end here; their handlers differ only in the bill number they pass.
    TripPlanViewController::pushToBillnumber(billNumber, false, m_navigationController);
}

#include "moc_RQTripDetailTrainView.cpp"
