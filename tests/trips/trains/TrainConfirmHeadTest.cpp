#include "RQTrainConfirmHeadView.h"

#include "RQComfirmPriceBottomView.h"
#include "RQTrainData.h"

#include "RQButton.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQScreen.h"

#include <QLabel>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Whether the widget is wide and high enough for its whole text.
bool headShowsWhole(QWidget *widget, const QString &text)
{
    const QFontMetrics metrics = widget->fontMetrics();
    return widget->width() >= metrics.horizontalAdvance(text) && widget->height() >= metrics.height();
}

// The seat class, the ticket price and the service fee of the order form's header read whole
// beside the rules link, whatever the price's length, on a phone's width and on a narrow one.
TEST(TrainConfirmHead, SeatPriceAndFeeReadWholeBesideTheRulesLink)
{
    struct Case {
        const char *label;
        QString seat;
        double price;
        QString fee;
        QString priceText;
        QString feeText;
    };
    const Case cases[] = {
        {"three-digit price", QStringLiteral("二等座"), 553, QStringLiteral("5"), QStringLiteral("¥ 553.00"), QStringLiteral("服务费 ¥ 5.00")},
        {"four-digit price", QStringLiteral("商务座"), 1934, QStringLiteral("5"), QStringLiteral("¥ 1934.00"), QStringLiteral("服务费 ¥ 5.00")},
        {"four digits and a long seat name", QStringLiteral("高级动卧"), 9999.5, QStringLiteral("20"), QStringLiteral("¥ 9999.50"),
         QStringLiteral("服务费 ¥ 20.00")},
        {"no fee", QStringLiteral("一等座"), 1748, QString(), QStringLiteral("¥ 1748.00"), QStringLiteral("服务费 ¥ 0.00")},
    };
    const int phone = int(RQScreen::mainScreenBounds().width());
    for (const int width : {phone, 320}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(width));
            RQTrainConfirmHeadView head;
            head.resize(width, head.height());
            TrainEntity train;
            train.trainnumber = QStringLiteral("G1");
            train.zwname = c.seat;
            train.price = c.price;
            train.orderfee = c.fee;
            head.setTrain(train);
            head.show();

            EXPECT_EQ(head.seatLabel()->text(), c.seat);
            EXPECT_EQ(head.priceLabel()->text(), c.priceText);
            EXPECT_EQ(head.feeLabel()->text(), c.feeText);
            const QList<QWidget *> parts{head.seatLabel(), head.priceLabel(), head.feeLabel(), head.tipsBtn()};
            const QStringList texts{c.seat, c.priceText, c.feeText, head.tipsBtn()->text()};
            for (qsizetype i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(headShowsWhole(parts.at(i), texts.at(i))) << texts.at(i).toStdString();
                EXPECT_TRUE(head.rect().contains(parts.at(i)->geometry())) << texts.at(i).toStdString();
                // The fee leaves room for the words of its text only; the rest of its label is
                // empty and may reach the gap before the link.
                const QRect used = i == 2 ? QRect(parts.at(i)->pos(), QSize(parts.at(i)->fontMetrics().horizontalAdvance(texts.at(i)),
                                                                             parts.at(i)->height()))
                                          : parts.at(i)->geometry();
                for (qsizetype j = 0; j < parts.size(); ++j) {
                    if (j != i) {
                        EXPECT_FALSE(used.intersects(parts.at(j)->geometry())) << texts.at(i).toStdString() << " / " << texts.at(j).toStdString();
                    }
                }
            }
        }
    }
}

// The order form's price bar: one ticket and its service fee.
TEST(TrainConfirmHead, ThePriceBarShowsOneTicketAndItsFee)
{
    struct Case {
        double price;
        QString fee;
        bool supplementary;
        QString shown;
    };
    const Case cases[] = {
        {553, QStringLiteral("5"), false, QStringLiteral("¥ 558.00")},
        {413.5, QString(), false, QStringLiteral("¥ 413.50")},
        // An item booked elsewhere carries no service fee.
        {100, QStringLiteral("5"), true, QStringLiteral("¥ 100.00")},
    };
    for (const Case &c : cases) {
        RQTrainData data;
        TrainEntity train;
        train.price = c.price;
        train.orderfee = c.fee;
        if (c.supplementary)
            train.rflag = QStringLiteral("Y");
        data.entity = train;
        RQComfirmPriceBottomView bar;
        bar.setTrainDataSource(data);
        EXPECT_EQ(bar.priceLabel()->text(), c.shown);
    }
    RQComfirmPriceBottomView bar;
    bar.setTrainDataSource(RQTrainData());
    EXPECT_EQ(bar.priceLabel()->text(), QStringLiteral("¥ 0.00"));
}

// The bar's confirm button, tapped through the window: square, in the highlight colours while the
// finger is down, and a second tap close after the first does nothing (no order sent twice).
TEST(TrainConfirmHead, ThePriceBarsButtonHighlightsWhilePressedAndSwallowsAQuickSecondTap)
{
    double now = 1000;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    QWidget window;
    window.resize(375, 667);
    auto *bar = new RQComfirmPriceBottomView(&window);
    bar->setGeometry(0, 667 - bar->height(), 375, bar->height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RQButton *button = bar->button();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->cornerRadius(), 0);
    EXPECT_EQ(button->fillColor(), RQColor::orangeNormalColor());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    const QPoint at = button->mapTo(&window, button->rect().center());
    ASSERT_EQ(window.childAt(at), button);
    QSignalSpy taps(button, &QAbstractButton::clicked);

    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(button->fillColor(), RQColor::orangeFillColor());
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(button->fillColor(), RQColor::orangeNormalColor());
    EXPECT_EQ(taps.count(), 1);

    now += 0.1;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(taps.count(), 1);
    now += 1;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(taps.count(), 2);
    RQClock::setSource(nullptr);
}

} // namespace
