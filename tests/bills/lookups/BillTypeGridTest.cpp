#include "BaseImageView.h"
#include "DemoEnvelope.h"
#include "LookupTestFixture.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQCollectionHeaderView.h"
#include "RQLookupScreens.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "RQWarningView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class BillTypeGridTest : public LookupTestFixture
{
};

TEST(BillTypeGridSizes, HeightsAndItemWidths)
{
    EXPECT_DOUBLE_EQ(RQBillTypeController::gridHeight({4, 3, 0}, 375, 667), 404.5);
    EXPECT_DOUBLE_EQ(RQBillTypeController::gridHeight({30, 30}, 375, 667), 667 - 64 - 0.5);
    EXPECT_DOUBLE_EQ(RQBillTypeController::gridHeight({}, 375, 667), 0);
    EXPECT_EQ(RQBillTypeController::itemWidthForScreenWidth(320), 100);
    EXPECT_EQ(RQBillTypeController::itemWidthForScreenWidth(375), 115);
    EXPECT_EQ(RQBillTypeController::itemWidthForScreenWidth(414), 130);
}

TEST_F(BillTypeGridTest, GroupsWithIconsAndATapOpensTheTemplateBill)
{
    RQLookupScreens::registerScreens();
    QVariantMap opened;
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBill, tvx::test::standInArguments(RQScreenRegistry::kBill),
                                     [&](const QVariantMap &arguments) -> BaseViewController * {
        opened = arguments;
        auto *bill = new BaseViewController();
        bill->setTitle(arguments.value(QStringLiteral("title")).toString());
        return bill;
    });
    BaseViewController *made = RQScreenRegistry::makeScreen(RQScreenRegistry::kBillTypeGrid, {{QStringLiteral("billClassifyType"), 2}});
    auto *grid = qobject_cast<RQBillTypeController *>(made);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->billClassifyType(), 2u);
    EXPECT_EQ(grid->title(), QStringLiteral("填单"));
    showScreen(grid);
    // Only the types with a template: two applications, two reimbursements and a loan.
    ASSERT_TRUE(waitUntil([&] { return grid->cells().size() == 5; }));
    EXPECT_TRUE(hudText().isEmpty());
    ASSERT_EQ(grid->dataSource().size(), 3);
    auto *header = grid->findChild<RQCollectionHeaderView *>(QStringLiteral("billTypeHeader1"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->headLabel()->text(), QStringLiteral("费用报销"));
    // 2, 2 and 1 types: a row each.
    EXPECT_EQ(grid->collectionView()->height(), 3 * 95 + 3 * 40);
    const RQBillTypeCollectionCell *first = grid->cells().first();
    EXPECT_EQ(first->typeImageView()->imageName(), QStringLiteral("receipt_shenQingDan"));
    EXPECT_TRUE(first->typeImageView()->hasImage());
    EXPECT_EQ(first->width(), 115);
    EXPECT_EQ(grid->cells().at(4)->typeImageView()->imageName(), QStringLiteral("receipt_jieKuanDan"));
    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-bill-types.png"));

    RQBillTypeCollectionCell *travel = grid->cells().at(3);
    EXPECT_EQ(travel->typeNameLabel()->text(), QStringLiteral("差旅报销单"));
    ASSERT_TRUE(tapOnWindow(travel));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 3; }));
    EXPECT_EQ(opened.value(QStringLiteral("billInfoId")).toString(), QStringLiteral("BI006"));
    EXPECT_EQ(navigation()->topViewController()->title(), QStringLiteral("差旅报销单"));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("qryBillType")), 1);
}

// A finger that slides across a tile opens nothing; one that lifts where it touched opens it.
TEST_F(BillTypeGridTest, OnlyAFingerLiftedWhereItTouchedOpensABillType)
{
    RQLookupScreens::registerScreens();
    int opened = 0;
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBill, tvx::test::standInArguments(RQScreenRegistry::kBill),
                                     [&](const QVariantMap &) -> BaseViewController * {
        ++opened;
        return new BaseViewController();
    });
    auto *grid = new RQBillTypeController(2);
    showScreen(grid);
    ASSERT_TRUE(waitUntil([&] { return grid->cells().size() == 5; }));
    const struct {
        const char *name;
        QList<QPoint> path; // from the touch; the finger lifts at the last point
        bool opens;
    } gestures[] = {
        {"sideways inside the tile", {QPoint(20, 0), QPoint(40, 1)}, false},
        {"down inside the tile", {QPoint(0, 15), QPoint(1, 30)}, false},
        {"out and back", {QPoint(30, 0), QPoint(0, 0)}, false},
        {"tap", {QPoint(0, 0)}, true},
        {"tap with a tremble", {QPoint(2, 1), QPoint(3, 2)}, true},
    };
    for (const auto &gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        while (navigation()->viewControllers().size() > 2)
            navigation()->popViewControllerAnimated(false);
        QCoreApplication::processEvents();
        const int before = opened;
        RQBillTypeCollectionCell *tile = grid->cells().at(3);
        const QPoint touch = tile->mapTo(tile->window(), QPoint(20, 20));
        tvx::test::fingerOnWindow(tile->window(), QEvent::MouseButtonPress, touch);
        for (const QPoint &step : gesture.path)
            tvx::test::fingerOnWindow(tile->window(), QEvent::MouseMove, touch + step);
        tvx::test::fingerOnWindow(tile->window(), QEvent::MouseButtonRelease, touch + gesture.path.last());
        QCoreApplication::processEvents();
        EXPECT_EQ(opened - before, gesture.opens ? 1 : 0);
    }
}

// A build without the bill screen is a fault, which fails the test; the user is told the
// function is not open.
TEST_F(BillTypeGridTest, WithoutTheBillScreenTheTapFailsAndSaysSo)
{
    auto *grid = new RQBillTypeController(1);
    showScreen(grid);
    ASSERT_TRUE(waitUntil([&] { return !grid->cells().isEmpty(); }));
    const QStringList failures = tvx::test::failuresWhile([&] {
        ASSERT_TRUE(tapOnWindow(grid->cells().first()));
        EXPECT_TRUE(waitUntil([&] { return hudText() == RQScreenRegistry::kUnavailableText; }));
    });
    EXPECT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(navigation()->viewControllers().size(), 2);
}

TEST_F(BillTypeGridTest, NoGroupsOrAFailureShowTheMessageOverNoData)
{
    const struct { QJsonObject envelope; QString text; } rows[] = {
        {DemoEnvelope::success(QJsonArray(), QStringLiteral("暂无可用单据类型")), QStringLiteral("暂无可用单据类型")},
        {DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("查询单据类型失败")), QStringLiteral("查询单据类型失败")},
    };
    for (const auto &row : rows) {
        m_session.backend().scriptReply(QStringLiteral("qryBillType"), row.envelope, 1);
        auto *grid = new RQBillTypeController(1);
        showScreen(grid);
        ASSERT_TRUE(waitUntil([&] {
            return grid->warningView() && grid->warningView()->currentLoadingState() == RQWarningView::NoData;
        }));
        EXPECT_EQ(hudText(), row.text);
        EXPECT_EQ(grid->collectionView()->height(), 0);
        EXPECT_TRUE(grid->cells().isEmpty());
    }
}

} // namespace
