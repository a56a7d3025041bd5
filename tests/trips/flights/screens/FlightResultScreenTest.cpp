#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "FlightFilterView.h"
#include "RQChooseAirTicketViewController.h"
#include "RQTicketChooseHeadView.h"
#include "RQFilterCheckDelegate.h"
#include "RQFlightListCell.h"
#include "FlightScreens.h"
#include "RQAlertAnimation.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQResultTopView.h"
#include "RQTopTipsView.h"
#include "RQScreen.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTicketQueryResultCell.h"
#include "RQTicketQueryResultViewController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

QJsonObject resultFlight(const QString &flightnum, const QString &day, const QString &takeoff, const QString &price, const QString &discount)
{
    QString compact = day;
    compact.remove(QLatin1Char('-'));
    return QJsonObject{{QStringLiteral("airline"), flightnum.left(2)},
                       {QStringLiteral("airlinename"), flightnum.startsWith(QLatin1String("MU")) ? QStringLiteral("东方航空")
                                                       : flightnum.startsWith(QLatin1String("CA")) ? QStringLiteral("中国国际航空")
                                                                                                  : QStringLiteral("吉祥航空")},
                       {QStringLiteral("flightnum"), flightnum},
                       {QStringLiteral("takeoffportname"), QStringLiteral("首都国际机场")},
                       {QStringLiteral("landingportname"), QStringLiteral("虹桥国际机场")},
                       {QStringLiteral("takeofftime"), compact + takeoff + QStringLiteral("00")},
                       {QStringLiteral("landingtime"), compact + QStringLiteral("235000")},
                       {QStringLiteral("pricenum"), price},
                       {QStringLiteral("discount"), discount},
                       {QStringLiteral("cabininfo"), QJsonArray{}}};
}

// A leg of an international offer.
QJsonObject intlLeg(const QString &flightnum, const QString &airlinename, const QString &takeoff, const QString &landing)
{
    return QJsonObject{{QStringLiteral("flightnum"), flightnum},
                       {QStringLiteral("airline"), flightnum.left(2)},
                       {QStringLiteral("airlinename"), airlinename},
                       {QStringLiteral("takeoffportname"), QStringLiteral("首都国际机场")},
                       {QStringLiteral("landingportname"), QStringLiteral("成田国际机场")},
                       {QStringLiteral("takeofftime"), takeoff},
                       {QStringLiteral("landingtime"), landing}};
}

// An international offer over its legs; one leg is a direct flight.
QJsonObject intlOffer(const QJsonArray &legs, const QString &price, const QString &journey)
{
    QJsonObject offer{{QStringLiteral("orderchannel"), 6},
                      {QStringLiteral("availableJourney"), journey},
                      {QStringLiteral("pricenum"), price},
                      {QStringLiteral("finallyprice"), price},
                      {QStringLiteral("taxamount"), QStringLiteral("0")},
                      {QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{QStringLiteral("cabingrade"), QStringLiteral("经济舱")},
                                                                           {QStringLiteral("finallyprice"), price},
                                                                           {QStringLiteral("orderchannel"), 6}}}}};
    if (legs.size() > 1)
        offer.insert(QStringLiteral("cabingroups"), legs);
    else {
        const QJsonObject leg = legs.first().toObject();
        for (auto it = leg.begin(); it != leg.end(); ++it)
            offer.insert(it.key(), it.value());
    }
    return offer;
}

class FlightResultScreenTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        FlightScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
        m_day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        m_session.backend().scriptReply(QStringLiteral("getFlightSearchApp"),
                                        DemoEnvelope::success(QJsonArray{
                                            resultFlight(QStringLiteral("MU5101"), m_day, QStringLiteral("0800"), QStringLiteral("900"), QStringLiteral("90")),
                                            resultFlight(QStringLiteral("CA1519"), m_day, QStringLiteral("1200"), QStringLiteral("1200"), QStringLiteral("100")),
                                            resultFlight(QStringLiteral("HO1252"), m_day, QStringLiteral("1930"), QStringLiteral("650"), QStringLiteral("50")),
                                        }));
    }
    RQTicketQueryResultViewController *open(quint32 journey, bool international = false)
    {
        auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip));
        data->updateTripType(journey);
        data->entityList().first()->toCityEntity.isChinaOut = international;
        m_data = data;
        auto *screen = new RQTicketQueryResultViewController(data, 0);
        show(screen);
        EXPECT_TRUE(waitUntil([&] { return screen->displayList().dataList.size() == 3; }));
        QCoreApplication::processEvents();
        return screen;
    }
    QStringList shownPrices(RQTicketQueryResultViewController *screen)
    {
        QCoreApplication::processEvents();
        QStringList prices;
        for (int row = 0; row < screen->displayList().dataList.size(); ++row) {
            // A reload makes new rows; the old ones go later, so the newest of a name counts.
            const auto cells = screen->findChildren<RQTicketQueryResultCell *>(QStringLiteral("flightResultRow%1").arg(row));
            prices.append(cells.isEmpty() ? QString() : cells.last()->moneyLabel()->text());
        }
        return prices;
    }

    QString m_day;
    std::shared_ptr<RQFlightData> m_data;
};

// The discount is the whole percent the text begins with, whatever way the server writes it.
TEST(FlightResultCellDiscount, TheDiscountIsTheWholePercentTheTextBeginsWith)
{
    const struct {
        const char *discount;
        const char *shown;
    } cases[] = {
        {"85", "8.5折"}, {"85.0", "8.5折"}, {" 65", "6.5折"}, {"50", "5折"},
        {"100", "无折扣"}, {"100.0", "无折扣"}, {"0", "无折扣"}, {"", "无折扣"}, {"全价", "无折扣"},
    };
    for (const auto &each : cases) {
        FlightsEntity flight;
        flight.discount = QString::fromUtf8(each.discount);
        EXPECT_EQ(RQTicketQueryResultCell::discountText(flight, false), QString::fromUtf8(each.shown)) << each.discount;
    }
}

// Each label of a row in the palette's colour and the size given for it.
TEST(FlightResultCellLook, LabelsTakeThePaletteColoursAndSizes)
{
    RQTicketQueryResultCell cell;
    struct Case {
        QLabel *label;
        QColor colour;
        double size;
    };
    const Case cases[] = {
        {cell.moneyLabel(), RQColor::importantOrangeColor(), 20},
        {cell.takeoffTimeLabel(), RQColor::importantBlackColor(), 20},
        {cell.landingTimeLabel(), RQColor::importantBlackColor(), 20},
        {cell.takeoffPortNameLabel(), RQColor::ordinaryDeepColor(), 13},
        {cell.landingPortNameLabel(), RQColor::ordinaryDeepColor(), 13},
        {cell.discountLabel(), RQColor::ordinaryDeepColor(), 13},
        {cell.airLineNameLabel(), RQColor::ordinaryDeepColor(), 13},
        {cell.durationLabel(), RQColor::ordinaryDeepColor(), 12},
        {cell.transfAirportLabel(), RQColor::ordinaryDeepColor(), 12},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.colour) << c.label->objectName().toStdString();
        EXPECT_EQ(c.label->font().pointSizeF(), RQFont::UIFontOfSize(c.size).pointSizeF()) << c.label->objectName().toStdString();
    }
    EXPECT_EQ(cell.dateAddLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// The code-share mark shows for an international offer whose flag reads as true.
TEST(FlightResultCellLook, TheCodeShareMarkFollowsAFlagThatReadsAsTrue)
{
    const struct {
        const char *codeshare;
        bool shown;
    } cases[] = {{"true", true}, {"TRUE", true}, {"Y", true}, {"1", true}, {" 01", true},
                 {"false", false}, {"N", false}, {"0", false}, {"", false}};
    for (const auto &each : cases) {
        FlightsEntity flight;
        flight.codeshare = QString::fromLatin1(each.codeshare);
        RQTicketQueryResultCell cell;
        cell.setEntity(flight, true);
        EXPECT_EQ(!cell.shareLabel()->isHidden(), each.shown) << each.codeshare;
        // A domestic booking never shows it.
        cell.setEntity(flight, false);
        EXPECT_TRUE(cell.shareLabel()->isHidden()) << each.codeshare;
    }
}

// The day bar: three buttons of a third of the screen each and the arrows at the distances of
// the screen's width.
TEST(FlightResultDayBar, ButtonsShareTheWidthAndTheArrowsKeepTheirDistance)
{
    for (const auto &[width, distance] : {std::pair{320.0, 20.0}, {300.0, 20.0}, {375.0, 36.0}, {414.0, 42.0}, {360.0, 42.0}})
        EXPECT_EQ(RQResultTopView::imageConstForScreenWidth(width), distance) << width;
    RQResultTopView bar(QStringLiteral("bar"));
    const double screen = RQScreen::mainScreenBounds().width();
    EXPECT_EQ(bar.height(), 36);
    EXPECT_DOUBLE_EQ(bar.btnWidth(), (screen - 2) / 3);
    EXPECT_EQ(bar.leftImageConst(), RQResultTopView::imageConstForScreenWidth(screen));
    bar.resize(int(screen), 36);
    EXPECT_NEAR(bar.leftBtn()->width(), bar.btnWidth(), 1);
    EXPECT_NEAR(bar.rightBtn()->width(), bar.btnWidth(), 1);
    EXPECT_EQ(bar.leftImageView()->geometry().right() + 1, int(bar.leftImageConst()));
    EXPECT_EQ(bar.rightImageView()->x(), int(screen - bar.rightImageConst()));
    EXPECT_FALSE(bar.leftImageView()->pixmap().isNull());
    EXPECT_FALSE(bar.rightImageView()->pixmap().isNull());
    // The tips strip of an international search.
    RQTopTipsView tips(QStringLiteral("国际机票价格均为含税总价"));
    EXPECT_EQ(tips.height(), 30);
    EXPECT_EQ(tips.palette().color(QPalette::Window), QColor(253, 231, 179));
    EXPECT_EQ(tips.tipsLabel()->palette().color(QPalette::WindowText), QColor(252, 166, 52));
}

// The head of a single flight: its day, both ends and the flight's line, in the palette's
// colours, the times large.
TEST(FlightChooseHeadLook, ASingleFlightShowsItsDayEndsAndDescription)
{
    CabinInfoEntity flight;
    flight.takeofftime = QStringLiteral("20261216071000");
    flight.landingtime = QStringLiteral("20261216103100");
    flight.takeoffportname = QStringLiteral("首都国际机场");
    flight.fromterminal = QStringLiteral("T3");
    flight.landingportname = QStringLiteral("白云国际机场");
    flight.toterminal = QStringLiteral("T2");
    flight.airlinename = QStringLiteral("南方航空");
    flight.flightnum = QStringLiteral("CZ3100");
    flight.planetype = QStringLiteral("大型机");
    RQTicketChooseHeadView head;
    head.setDataSource(flight);
    const std::pair<QLabel *, QString> shown[] = {
        {head.dateLabel(), QStringLiteral("2026-12-16 周三")}, {head.fromDateLabel(), QStringLiteral("12-16")},
        {head.toDateLabel(), QStringLiteral("12-16")},          {head.fromTimeLabel(), QStringLiteral("07:10")},
        {head.toTimeLabel(), QStringLiteral("10:31")},          {head.takeoffportLabel(), QStringLiteral("首都国际T3")},
        {head.landingportLabel(), QStringLiteral("白云国际T2")}, {head.airlineDescLabel(), QStringLiteral("南方航空 CZ3100 | 大型机")},
    };
    for (const auto &[label, text] : shown)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_EQ(RQFont::pointsOf(head.dateLabel()->font()), RQFont::pointsOf(RQFont::UIFontOfSize(15)));
    EXPECT_EQ(RQFont::pointsOf(head.fromTimeLabel()->font()), RQFont::pointsOf(RQFont::UIFontOfSize(22)));
    EXPECT_EQ(RQFont::pointsOf(head.takeoffportLabel()->font()), RQFont::pointsOf(RQFont::UIFontSizeOften2()));
    EXPECT_EQ(head.toTimeLabel()->palette().color(QPalette::WindowText), RQColor::importantBlackColor());
    EXPECT_EQ(head.fromDateLabel()->palette().color(QPalette::WindowText), RQColor::ordinaryDeepColor());
}

TEST_F(FlightResultScreenTest, RowsShowPriceAndDiscountAndThePriceSortTurnsRound)
{
    RQTicketQueryResultViewController *screen = open(RQFlightData::OneWay);
    EXPECT_EQ(screen->title(), QStringLiteral("北京 - 上海"));
    QStringList discounts;
    for (int row = 0; row < 3; ++row)
        discounts.append(screen->findChild<RQTicketQueryResultCell *>(QStringLiteral("flightResultRow%1").arg(row))->discountLabel()->text());
    EXPECT_EQ(discounts, (QStringList{QStringLiteral("9折"), QStringLiteral("无折扣"), QStringLiteral("5折")}));
    // Prices of four digits and more are whole, the day mark lies after the landing time.
    for (int row = 0; row < 3; ++row) {
        auto *cell = screen->findChild<RQTicketQueryResultCell *>(QStringLiteral("flightResultRow%1").arg(row));
        QLabel *money = cell->moneyLabel();
        for (const QString &price : {money->text(), QStringLiteral("￥12,800")}) {
            money->setText(price);
            cell->resize(cell->size() + QSize(0, 1));
            cell->resize(cell->size() - QSize(0, 1));
            EXPECT_GE(money->width(), money->fontMetrics().horizontalAdvance(money->text())) << price.toStdString();
            EXPECT_LE(money->geometry().right(), cell->width());
        }
        QLabel *landing = cell->landingTimeLabel();
        const int landingRight = landing->x() + landing->fontMetrics().horizontalAdvance(landing->text());
        for (QLabel *label : cell->findChildren<QLabel *>(QStringLiteral("dateAddLabel")))
            EXPECT_GT(label->x(), landingRight);
    }
    tvx::test::saveScreenshot(m_window, QStringLiteral("flight-results.png"));

    auto *price = screen->findChild<QPushButton *>(QStringLiteral("priceBtn"));
    ASSERT_TRUE(price);
    ASSERT_TRUE(tvx::test::tapOnWindow(price));
    EXPECT_EQ(shownPrices(screen), (QStringList{QStringLiteral("￥1200"), QStringLiteral("￥900"), QStringLiteral("￥650")}));
    ASSERT_TRUE(tvx::test::tapOnWindow(price));
    EXPECT_EQ(shownPrices(screen), (QStringList{QStringLiteral("￥650"), QStringLiteral("￥900"), QStringLiteral("￥1200")}));
    EXPECT_EQ(screen->entityList().dataList.first().flightnum, QStringLiteral("MU5101"));
}

TEST_F(FlightResultScreenTest, TodayCannotGoBackADayButTheNextDaySearchesAgain)
{
    RQTicketQueryResultViewController *screen = open(RQFlightData::OneWay);
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->findChild<QPushButton *>(QStringLiteral("previousDayButton"))));
    EXPECT_EQ(hudText(), QStringLiteral("查询日期不能早于当前时间"));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("getFlightSearchApp")), 1);

    ASSERT_TRUE(tvx::test::tapOnWindow(screen->findChild<QPushButton *>(QStringLiteral("nextDayButton"))));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("getFlightSearchApp")) == 2; }));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("getFlightSearchApp")).field(QStringLiteral("toDate")), tomorrow);
    EXPECT_EQ(m_data->entityList().first()->flightdate.dateString(), tomorrow);
}

TEST_F(FlightResultScreenTest, TheFilterPanelNarrowsTheListAndKeepsItsChoices)
{
    RQTicketQueryResultViewController *screen = open(RQFlightData::OneWay);
    auto *filterButton = screen->findChild<QPushButton *>(QStringLiteral("filterBtn"));
    ASSERT_TRUE(filterButton);
    FlightFilterView *filter = screen->siftBtnClick();
    ASSERT_TRUE(filter);
    ASSERT_TRUE(waitUntil([&] { return filter->isVisible(); }));
    const auto tapOption = [&](int row) {
        QListWidget *list = filter->rightTableView();
        const QRect at = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    };
    ASSERT_EQ(filter->rightTableView()->count(), 4);
    tapOption(2);
    // The slots read as written, the chosen one ticked at the row's end.
    QStringList texts;
    QList<bool> ticked;
    for (int row = 0; row < filter->rightTableView()->count(); ++row) {
        texts << filter->rightTableView()->item(row)->text();
        ticked << RQFilterCheckDelegate::isChecked(filter->rightTableView()->item(row));
    }
    EXPECT_EQ(texts, QStringList({"不限", "00:00--12:00", "12:00--18:00", "18:00--24:00"}));
    EXPECT_EQ(ticked, QList<bool>({false, false, true, false}));
    filter->confirmButtonPressed();
    ASSERT_EQ(screen->displayList().dataList.size(), 1);
    EXPECT_EQ(screen->displayList().dataList.at(0).flightnum, QStringLiteral("CA1519"));

    FlightFilterView *again = screen->siftBtnClick();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->options().isChosen(0, 2));
    QListWidget *list = again->rightTableView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    tvx::test::saveScreenshot(m_window, QStringLiteral("flight-results-filter.png"));
    again->confirmButtonPressed();
    ASSERT_EQ(screen->displayList().dataList.size(), 2);
    EXPECT_EQ(screen->displayList().dataList.at(1).flightnum, QStringLiteral("HO1252"));
    EXPECT_EQ(screen->selectedIndexs().size(), 2);
}

// Offers with transfers carry no flight number of their own and may leave at the same minute: the
// filter hands back the very offers it passed.
TEST_F(FlightResultScreenTest, AFilterShowsTheOffersItPassedEvenWhenTransfersLeaveTogether)
{
    const QString day = m_day;
    QString compact = day;
    compact.remove(QLatin1Char('-'));
    const auto at = [&](const char *hhmm) { return compact + QLatin1String(hhmm) + QStringLiteral("00"); };
    m_session.backend().scriptReply(
        QStringLiteral("interNationalFlightQuery"),
        DemoEnvelope::success(QJsonArray{
            intlOffer({intlLeg(QStringLiteral("CA925"), QStringLiteral("中国国际航空"), at("0715"), at("1130"))}, QStringLiteral("4040"), QStringLiteral("AJ-0")),
            intlOffer({intlLeg(QStringLiteral("HU367"), QStringLiteral("海南航空"), at("0950"), at("1330")),
                       intlLeg(QStringLiteral("HU235"), QStringLiteral("海南航空"), at("1530"), at("2030"))},
                      QStringLiteral("4190"), QStringLiteral("AJ-1")),
            intlOffer({intlLeg(QStringLiteral("CA234"), QStringLiteral("中国国际航空"), at("0950"), at("1340")),
                       intlLeg(QStringLiteral("CA136"), QStringLiteral("中国国际航空"), at("1600"), at("2100"))},
                      QStringLiteral("5580"), QStringLiteral("AJ-2")),
        }));
    RQTicketQueryResultViewController *screen = open(RQFlightData::OneWay, true);
    ASSERT_EQ(screen->displayList().dataList.size(), 3);
    ASSERT_TRUE(screen->displayList().dataList.at(1).flightnum.isEmpty()) << "a transfer offer has no flight number";

    const auto journeys = [&] {
        QStringList shown;
        for (const CabinInfoEntity &flight : screen->displayList().dataList)
            shown.append(flight.availableJourney);
        return shown;
    };
    struct Case {
        const char *airline; // empty: the filter cleared
        QStringList expected;
    };
    const Case cases[] = {
        {"中国国际航空", {QStringLiteral("AJ-0"), QStringLiteral("AJ-2")}},
        {"海南航空", {QStringLiteral("AJ-1")}},
        {"", {QStringLiteral("AJ-0"), QStringLiteral("AJ-1"), QStringLiteral("AJ-2")}},
    };
    for (const Case &each : cases) {
        FlightFilterView *filter = screen->siftBtnClick();
        ASSERT_TRUE(filter);
        filter->clearButtonPressed();
        const QString airline = QString::fromUtf8(each.airline);
        if (!airline.isEmpty()) {
            int row = -1;
            for (int candidate = 0; candidate < filter->options().rowCount(3); ++candidate) {
                if (filter->options().textAt(3, candidate) == airline)
                    row = candidate;
            }
            ASSERT_GT(row, 0) << each.airline;
            filter->options().tapRow(3, row);
        }
        filter->confirmButtonPressed();
        EXPECT_EQ(journeys(), each.expected) << each.airline;
    }
    EXPECT_EQ(shownPrices(screen), (QStringList{QStringLiteral("￥4040"), QStringLiteral("￥4190"), QStringLiteral("￥5580")}));

    // After a sort, the row tapped is the offer booked.
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->findChild<QPushButton *>(QStringLiteral("priceBtn"))));
    ASSERT_EQ(journeys(), (QStringList{QStringLiteral("AJ-2"), QStringLiteral("AJ-1"), QStringLiteral("AJ-0")}));
    screen->chooseFlightAtRow(0);
    ASSERT_TRUE(m_data->entityList().first()->entity().has_value());
    EXPECT_EQ(m_data->entityList().first()->entity()->availableJourney, QStringLiteral("AJ-2"));
}

// The full offer list of an international flight is fetched when its cabins first open; going
// back and opening them again asks nothing more and books with the same journey key.
TEST_F(FlightResultScreenTest, AFlightsOffersAreFetchedOnceWhileTheResultListLives)
{
    QString compact = m_day;
    compact.remove(QLatin1Char('-'));
    const QJsonArray offers{
        intlOffer({intlLeg(QStringLiteral("CA925"), QStringLiteral("中国国际航空"), compact + QStringLiteral("071500"), compact + QStringLiteral("113000"))},
                  QStringLiteral("4040"), QStringLiteral("AJ-0")),
        intlOffer({intlLeg(QStringLiteral("CA927"), QStringLiteral("中国国际航空"), compact + QStringLiteral("081500"), compact + QStringLiteral("123000"))},
                  QStringLiteral("4100"), QStringLiteral("AJ-1")),
        intlOffer({intlLeg(QStringLiteral("CA929"), QStringLiteral("中国国际航空"), compact + QStringLiteral("091500"), compact + QStringLiteral("133000"))},
                  QStringLiteral("4200"), QStringLiteral("AJ-2")),
    };
    m_session.backend().scriptReply(QStringLiteral("interNationalFlightQuery"), DemoEnvelope::success(offers));
    RQTicketQueryResultViewController *screen = open(RQFlightData::OneWay, true);
    ASSERT_EQ(m_session.backend().requestCount(QStringLiteral("interNationalFlightQuery")), 1);

    for (int opening = 1; opening <= 2; ++opening) {
        screen->chooseFlightAtRow(1);
        BaseViewController *cabins = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            cabins = m_navigation->topViewController();
            return cabins && cabins->objectName() == RQTicketQueryResultViewController::kCabinScreenName;
        })) << opening;
        ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); })) << opening;
        EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("interNationalFlightQuery")), 2) << opening;
        EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("interNationalFlightQuery")).field(QStringLiteral("availableJourney")),
                  QStringLiteral("AJ-1"));
        auto *cabinScreen = qobject_cast<RQChooseAirTicketViewController *>(cabins);
        ASSERT_TRUE(cabinScreen);
        EXPECT_EQ(cabinScreen->availableJourney(), QStringLiteral("AJ-1")) << opening;
        m_navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; })) << opening;
    }
    EXPECT_TRUE(screen->entityList().dataList.at(1).isRequestMoreChinaOutFlights);
    EXPECT_EQ(screen->entityList().dataList.at(1).cabininfo.size(), offers.size());
}

// A ticket the server holds came without a day of its own. Its change searches on the ticket's
// day, and booking the same flight, cabin and price on that day is refused on the cabin list.
TEST_F(FlightResultScreenTest, AChangeToTheSameFlightCabinAndPriceIsRefused)
{
    QString compact = m_day;
    compact.remove(QLatin1Char('-'));
    FlightsEntity ticket;
    ticket.mapJsonDictionary(QJsonObject{{"id", "F9001"}, {"flightnum", "MU5101"}, {"airline", "MU"}, {"basecabin", "Y"},
                                         {"cabin", "Y"}, {"finallyprice", "900"}, {"fromcity", "BJS"}, {"fromcityname", "北京"},
                                         {"tocity", "SHA"}, {"tocityname", "上海"}, {"takeofftime", compact + "080000"},
                                         {"landingtime", compact + "101500"}, {"status", 40000}});
    ItineraryEntity trip;
    trip.billnumber = QStringLiteral("A202406000118");
    auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket));
    data->setItineraryEntity(trip, ticket);
    data->updateTripType(RQFlightData::OneWay);
    m_data = data;
    QJsonObject offered = resultFlight(QStringLiteral("MU5101"), m_day, QStringLiteral("0800"), QStringLiteral("900"), QStringLiteral("100"));
    offered.insert(QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{"cabin", "Y"}, {"basecabin", "Y"}, {"cabingrade", "经济舱"},
                                                                       {"finallyprice", "900"}, {"seating", "9"}}});
    m_session.backend().scriptReply(QStringLiteral("getFlightChangeSearchApp"), DemoEnvelope::success(QJsonArray{offered}));

    auto *screen = new RQTicketQueryResultViewController(data, 0);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->displayList().dataList.size() == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("getFlightChangeSearchApp")).field(QStringLiteral("flightdate")), m_day);
    screen->chooseFlightAtRow(0);
    RQChooseAirTicketViewController *cabins = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabins = qobject_cast<RQChooseAirTicketViewController *>(m_navigation->topViewController())) != nullptr; }));
    RQFlightListCell *row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        const auto rows = cabins->findChildren<RQFlightListCell *>(QStringLiteral("cabinRow0"));
        row = rows.isEmpty() ? nullptr : rows.last();
        return row && row->isVisible();
    }));
    ASSERT_TRUE(tvx::test::tapOnWindow(row->bookBtn()));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("无法改签，新机票不能与同航班同舱位的原机票价格相同"); })) << hudText().toStdString();
    QTest::qWait(100);
    EXPECT_EQ(m_navigation->topViewController(), cabins);
}

TEST_F(FlightResultScreenTest, ChoosingAFlightStoresItOnTheSharedLeg)
{
    RQTicketQueryResultViewController *screen = open(RQFlightData::RoundTrip);
    EXPECT_EQ(screen->title(), QStringLiteral("第一步:去程"));
    screen->chooseFlightAtRow(1);
    ASSERT_TRUE(m_data->entityList().first()->entity().has_value());
    EXPECT_EQ(m_data->entityList().first()->entity()->flightnum, QStringLiteral("CA1519"));
    EXPECT_EQ(m_data->entityList().first()->entity()->flightdateValue(), m_day);
}

} // namespace
