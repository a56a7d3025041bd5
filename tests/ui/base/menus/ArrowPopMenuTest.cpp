#include "RQAlertPopMainView.h"
#include "RQAlertPopSingleView.h"
#include "RQAlertPopViewController.h"
#include "SeparatorLineView.h"
#include "SheetTestWindow.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Report
{
    qint64 index;
    quint64 tag;
};

RQAlertPopSingleView *rowAt(RQAlertPopViewController *menu, int i)
{
    return menu->findChild<RQAlertPopSingleView *>(QStringLiteral("RQAlertPopSingleView_%1").arg(i));
}

QStringList rowTitles(RQAlertPopViewController *menu)
{
    QStringList titles;
    for (int i = 0; rowAt(menu, i); ++i)
        titles << rowAt(menu, i)->button()->text();
    return titles;
}

} // namespace

TEST(ArrowPopMenu, FixedEntriesByFlagsReportIndexAndTagOfTappedRow)
{
    SheetTestWindow host;
    const struct
    {
        quint64 flags;
        QStringList titles;
        int tap;
        Report expected;
    } table[] = {
        {3, {QStringLiteral(" 抄送 "), QStringLiteral(" 加签 ")}, 1, {1, 2}},
        {6, {QStringLiteral(" 加签 "), QStringLiteral(" 撤回 ")}, 1, {1, 4}},
        {7, {QStringLiteral(" 抄送 "), QStringLiteral(" 加签 "), QStringLiteral(" 撤回 ")}, 0, {0, 1}},
        {4 | 8 | 16, {QStringLiteral(" 撤回 ")}, 0, {0, 4}},
    };
    for (const auto &row : table) {
        std::vector<Report> reports;
        RQAlertPopViewController *menu = RQAlertPopViewController::showPopViewWithTag(
            row.flags, [&](RQAlertPopViewController *, qint64 index, quint64 tag) { reports.push_back({index, tag}); });
        ASSERT_NE(menu, nullptr) << row.flags;
        QPointer<RQAlertPopViewController> guard(menu);
        EXPECT_EQ(menu->parentWidget(), host.window());
        EXPECT_EQ(menu->tag(), 12345);
        EXPECT_EQ(rowTitles(menu), row.titles) << row.flags;
        QPushButton *button = rowAt(menu, row.tap)->button();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton); // the overlay is leaving: no second report
        ASSERT_EQ(reports.size(), 1u) << row.flags;
        EXPECT_EQ(reports[0].index, row.expected.index) << row.flags;
        EXPECT_EQ(reports[0].tag, row.expected.tag) << row.flags;
        SheetTestWindow::flush();
        EXPECT_TRUE(guard.isNull()) << row.flags;
    }
    // No flag chooses an entry: nothing is shown.
    EXPECT_EQ(RQAlertPopViewController::showPopViewWithTag(8, {}), nullptr);
    EXPECT_TRUE(host.window()->findChildren<RQAlertPopViewController *>().isEmpty());
}

TEST(ArrowPopMenu, OwnEntriesWithImagesTagsAndSeparators)
{
    SheetTestWindow host;
    RQAlertPopViewController *menu = RQAlertPopViewController::popView();
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    menu->addTitle(QStringLiteral("转交"), icon, 5);
    menu->addTitle(QStringLiteral("退回"), QImage());
    menu->addTitle(QStringLiteral("作废"), QImage(), 9);
    std::vector<Report> reports;
    menu->setResponseBlock([&](RQAlertPopViewController *, qint64 index, quint64 tag) { reports.push_back({index, tag}); });
    menu->showAtPoint(QPointF(375 - 60, 667 - 55));

    // Three rows of 105 x 40 and the 6 pt tail, whose tip sits on the point.
    EXPECT_EQ(menu->mainView()->geometry(), QRect(263, 667 - 181, 105, 126));
    EXPECT_EQ(rowTitles(menu), (QStringList{QStringLiteral(" 转交 "), QStringLiteral(" 退回 "), QStringLiteral(" 作废 ")}));
    EXPECT_FALSE(rowAt(menu, 0)->button()->icon().isNull());
    EXPECT_TRUE(rowAt(menu, 1)->button()->icon().isNull());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rowAt(menu, i)->geometry(), QRect(0, i * 40, 105, 40)) << i;
        EXPECT_EQ(rowAt(menu, i)->lineView()->isHidden(), i == 2) << i;
    }
    QTest::mouseClick(rowAt(menu, 2)->button(), Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].index, 2);
    EXPECT_EQ(reports[0].tag, 9u);

    RQAlertPopViewController *single = RQAlertPopViewController::popView();
    single->addTitle(QStringLiteral("撤回"), QImage(), 4);
    single->show();
    EXPECT_TRUE(rowAt(single, 0)->lineView()->isHidden());
    // show puts the tail's tip on the overlay's centre.
    EXPECT_EQ(single->mainView()->geometry(), QRect(qRound(187.5 - 52.5), qRound(333.5 - 46), 105, 46));
    single->handleTapGesture();
}

TEST(ArrowPopMenu, TapOutsideTheRowsClosesWithoutReport)
{
    SheetTestWindow host;
    for (const char *where : {"outside", "tail"}) {
        int calls = 0;
        RQAlertPopViewController *menu = RQAlertPopViewController::showPopViewWithTag(
            3, [&](RQAlertPopViewController *, qint64, quint64) { ++calls; });
        QPointer<RQAlertPopViewController> guard(menu);
        if (QString::fromLatin1(where) == QStringLiteral("outside")) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(20, 20));
        } else {
            RQAlertPopMainView *balloon = menu->mainView();
            QTest::mouseClick(balloon, Qt::LeftButton, {}, QPoint(balloon->width() / 2, balloon->height() - 3));
        }
        EXPECT_EQ(calls, 0) << where;
        SheetTestWindow::flush();
        EXPECT_TRUE(guard.isNull()) << where;
    }
}

TEST(ArrowPopMenu, EmptyOrRepeatedShowIsRefused)
{
    SheetTestWindow host;
    RQAlertPopViewController *empty = RQAlertPopViewController::popView();
    empty->show();
    EXPECT_EQ(empty->parentWidget(), nullptr);
    EXPECT_EQ(empty->mainView(), nullptr);
    delete empty;

    RQAlertPopViewController *menu = RQAlertPopViewController::popView();
    menu->addTitle(QStringLiteral("抄送"), QImage(), 1);
    menu->showAtPoint(QPointF(100, 300));
    QPointer<RQAlertPopMainView> first(menu->mainView());
    menu->showAtPoint(QPointF(200, 400));
    EXPECT_EQ(menu->mainView(), first.data());
    EXPECT_EQ(menu->mainView()->geometry().topLeft(), QPoint(qRound(100 - 52.5), 300 - 46));
    // A row without a response block only closes the overlay.
    QPointer<RQAlertPopViewController> guard(menu);
    QTest::mouseClick(rowAt(menu, 0)->button(), Qt::LeftButton);
    SheetTestWindow::flush();
    EXPECT_TRUE(guard.isNull());
}
