// The read-only detail pages of items booked elsewhere and of "other" nodes.
#include "LayoutLeftRightLabelView.h"
#include "RQMoneyLabel.h"
#include "RQTripDetailCarDelayView.h"
#include "RQTripDetailHeaderView.h"
#include "RQTripDetailHotelDelayView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailOtherView.h"
#include "RQTripDetailTrainDelayView.h"
#include "TestGeometry.h"
#include "TripScreens.h"

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts of the shown rows, top to bottom, caption before value.
QStringList rowTexts(const RQTripDetailBaseView &view)
{
    QList<QLabel *> labels = view.labelView()->findChildren<QLabel *>();
    labels.erase(std::remove_if(labels.begin(), labels.end(), [](QLabel *label) { return label->isHidden() || label->text().isEmpty(); }),
                 labels.end());
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    QStringList texts;
    for (QLabel *label : labels)
        texts << label->text().remove(QLatin1Char(' '));
    return texts;
}

// Items booked elsewhere as the supplementary form records them.
TrainEntity bookedElsewhereTrain()
{
    TrainEntity train;
    train.rflag = QStringLiteral("Y");
    train.fromcityname = QStringLiteral("北京");
    train.tocityname = QStringLiteral("天津");
    train.passengername = QStringLiteral("张三");
    train.begintime = QStringLiteral("2027-03-02");
    train.amount = QStringLiteral("54.5");
    return train;
}

HotelsEntity bookedElsewhereHotel()
{
    HotelsEntity hotel;
    hotel.rflag = QStringLiteral("Y");
    hotel.intime = QStringLiteral("2027-03-02");
    hotel.outtime = QStringLiteral("2027-03-04");
    hotel.personname = QStringLiteral("李四");
    hotel.hoteladdr = QStringLiteral("上海");
    hotel.amount = QStringLiteral("460");
    return hotel;
}

CarEntity bookedElsewhereCar()
{
    CarEntity car;
    car.rflag = QStringLiteral("Y");
    car.personname = QStringLiteral("张三");
    car.gettime = QStringLiteral("2027-03-02");
    car.fromaddr = QStringLiteral("浦东机场");
    car.toaddr = QStringLiteral("锦江饭店");
    car.cartype = QStringLiteral("经济型");
    car.amount = QStringLiteral("150");
    return car;
}

template<class View>
std::unique_ptr<View> shown(const BaseTripEntity &node)
{
    auto view = std::make_unique<View>();
    view->setItineraryEntity(ItineraryEntity());
    view->setDataSource(node);
    return view;
}

TEST(TripDetailDelayViewsTest, TheDetailPageChoosesTheViewByKindAndSupplementFlag)
{
    TripScreens::registerScreens();
    struct Case
    {
        quint32 type;
        bool budan;
        const char *name;
    };
    const QList<Case> cases = {{2, true, "tripDetailTrainDelayView"}, {4, true, "tripDetailHotelDelayView"},
                               {8, true, "tripDetailCarDelayView"},   {16, true, "tripDetailOtherView"},
                               {16, false, "tripDetailOtherView"},    {2, false, "tripDetailView"},
                               {1, true, "tripDetailView"}};
    for (const Case &each : cases) {
        std::unique_ptr<RQTripDetailBaseView> view(RQTripDetailInfoPageView::createViewWithTripType(each.type, each.budan));
        ASSERT_TRUE(view) << each.type;
        EXPECT_EQ(view->objectName(), QString::fromLatin1(each.name)) << each.type << each.budan;
    }
}

TEST(TripDetailDelayViewsTest, EachViewShowsItsRowsThenTheReasonAndItsPrice)
{
    TrainEntity train = bookedElsewhereTrain();
    train.memo = QStringLiteral("线下购票");
    auto trainView = shown<RQTripDetailTrainDelayView>(train);
    EXPECT_EQ(trainView->fromCityLabel()->text(), "北京");
    EXPECT_EQ(trainView->toCityLabel()->text(), "天津");
    EXPECT_EQ(trainView->totalPriceLabel()->text(), "¥ 54.50");
    const QStringList trainRows = rowTexts(*trainView);
    EXPECT_EQ(trainRows.mid(0, 4), QStringList({"乘车人员", "张三", "日期", "2027-03-02"})) << trainRows.join('|').toStdString();
    EXPECT_EQ(trainRows.mid(trainRows.size() - 2), QStringList({"补单事由", "线下购票"}));

    // A hotel without guest names shows its booker; with neither the row is left out.
    HotelsEntity hotel = bookedElsewhereHotel();
    auto hotelView = shown<RQTripDetailHotelDelayView>(hotel);
    EXPECT_EQ(hotelView->beginDateLabel()->text(), "2027-03-02");
    EXPECT_EQ(hotelView->endDateLabel()->text(), "2027-03-04");
    EXPECT_EQ(hotelView->stayDaysLabel()->text(), "2天");
    EXPECT_EQ(hotelView->totalPriceLabel()->text(), "¥ 460.00");
    EXPECT_TRUE(rowTexts(*hotelView).contains(QStringLiteral("李四")));
    hotel.personname.clear();
    EXPECT_FALSE(rowTexts(*shown<RQTripDetailHotelDelayView>(hotel)).contains(QStringLiteral("入住人员")));
    PassengerEntity first;
    first.setPassengerName(QStringLiteral("王五"));
    PassengerEntity second;
    second.setPassengerName(QStringLiteral("赵六"));
    hotel.guestinfoarray = {first, second};
    EXPECT_TRUE(rowTexts(*shown<RQTripDetailHotelDelayView>(hotel)).contains(QStringLiteral("王五,赵六")));

    // A car without its class name shows the class as typed.
    CarEntity car = bookedElsewhereCar();
    auto carView = shown<RQTripDetailCarDelayView>(car);
    EXPECT_EQ(carView->priceLabel()->text(), "¥ 150.00");
    const QStringList carRows = rowTexts(*carView);
    const qsizetype at = carRows.indexOf(QStringLiteral("车型"));
    ASSERT_GE(at, 0) << carRows.join('|').toStdString();
    EXPECT_EQ(carRows.value(at + 1), "经济型");
    // No reason given: no reason row.
    EXPECT_FALSE(carRows.contains(QStringLiteral("补单事由")));
}

TEST(TripDetailDelayViewsTest, AnOtherNodesAmountIsStruckThroughOnlyWhenCancelled)
{
    struct Case
    {
        const char *useflag;
        bool struck;
    };
    for (const Case &each : QList<Case>{{"1", true}, {"0", false}, {"2", false}}) {
        OtherEntity other;
        other.useflag = QString::fromLatin1(each.useflag);
        other.amount = QStringLiteral("120");
        other.begintime = QStringLiteral("2027-03-02");
        auto view = shown<RQTripDetailOtherView>(other);
        EXPECT_EQ(view->totalPriceLabel()->attributedText().string(), "¥ 120.00");
        EXPECT_EQ(view->totalPriceLabel()->text().contains(QStringLiteral("line-through")), each.struck) << each.useflag;
        EXPECT_EQ(view->dateLabel()->text(), "2027-03-02");
    }
    // A day that does not read: the raw text on top, and no invented day in the rows.
    OtherEntity unreadable;
    unreadable.begintime = QStringLiteral("下周");
    unreadable.amount = QStringLiteral("5");
    auto view = shown<RQTripDetailOtherView>(unreadable);
    EXPECT_EQ(view->dateLabel()->text(), "下周");
    EXPECT_FALSE(rowTexts(*view).contains(QStringLiteral("日期")));
}

// Every read-only page lays its own labels out under the header: its dates or cities in a strip,
// its price under the rows, nothing drawn over anything else.
TEST(TripDetailDelayViewsTest, EachPageKeepsItsLabelsAndPriceUnderTheHeader)
{
    const TrainEntity train = bookedElsewhereTrain();
    const HotelsEntity hotel = bookedElsewhereHotel();
    const CarEntity car = bookedElsewhereCar();
    OtherEntity other;
    other.rflag = QStringLiteral("Y");
    other.memo = QStringLiteral("客户拜访停车费");
    other.begintime = QStringLiteral("2024-06-04");
    other.amount = QStringLiteral("120.00");
    const auto trainView = shown<RQTripDetailTrainDelayView>(train);
    const auto hotelView = shown<RQTripDetailHotelDelayView>(hotel);
    const auto carView = shown<RQTripDetailCarDelayView>(car);
    const auto otherView = shown<RQTripDetailOtherView>(other);
    struct Case
    {
        const char *name;
        RQTripDetailBaseView *view;
        QList<QLabel *> own; // the price last
    };
    const Case cases[] = {
        {"train", trainView.get(), {trainView->fromCityLabel(), trainView->toCityLabel(), trainView->totalPriceLabel()}},
        {"hotel", hotelView.get(),
         {hotelView->beginDateLabel(), hotelView->stayDaysLabel(), hotelView->endDateLabel(), hotelView->totalPriceLabel()}},
        {"car", carView.get(), {carView->priceLabel()}},
        {"other", otherView.get(), {otherView->dateLabel(), otherView->totalPriceLabel()}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        RQTripDetailBaseView *view = each.view;
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        const int headerBottom = view->headerView()->geometry().bottom();
        for (QLabel *label : each.own) {
            const QRect at(label->mapTo(view, QPoint(0, 0)), label->size());
            EXPECT_GT(at.top(), headerBottom) << label->objectName().toStdString();
            EXPECT_TRUE(view->rect().contains(at)) << label->objectName().toStdString();
        }
        // The price closes the page, under the last row.
        QLabel *price = each.own.last();
        EXPECT_GT(price->mapTo(view, QPoint(0, 0)).y(), view->labelView()->geometry().bottom());
        const QList<tvx::test::ShownText> texts = tvx::test::shownTexts(view);
        EXPECT_EQ(tvx::test::listed(tvx::test::overlappingTexts(texts)), "");
        EXPECT_EQ(tvx::test::listed(tvx::test::textsCutWithoutEllipsis(texts)), "");
    }
}

} // namespace
