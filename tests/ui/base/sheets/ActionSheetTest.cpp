#include "QrnActionSheet.h"
#include "QrnActionSheetDelegate.h"
#include "QrnDimButton.h"
#include "QrnOverlay.h"
#include "QrnSheetCell.h"
#include "QrnSheetFoot.h"
#include "QrnSheetHead.h"
#include "QrnSheetView.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "HandTurnedAnimations.h"
#include "SheetTestWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Report
{
    qint64 index;
    QString title;
    QString kind;
};

class RecordingDelegate : public QrnActionSheetDelegate
{
public:
    std::vector<Report> reports;
    std::vector<int> senderTags;
    void sheetViewDidSelectIndex(qint64 index, const QString &title) override
    {
        reports.push_back({index, title, QStringLiteral("delegate")});
    }
    void sheetViewDidSelectIndex(qint64 index, const QString &title, QrnActionSheet *sender) override
    {
        reports.push_back({index, title, QStringLiteral("sender")});
        senderTags.push_back(sender->tag());
    }
};

QrnSheetCell *cellAt(QrnActionSheet *sheet, int row)
{
    return sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_%1").arg(row));
}

} // namespace

TEST(ActionSheet, RowHeightFollowsScreenHeightTiers)
{
    const std::vector<std::pair<double, int>> table = {{480, 45}, {499, 45}, {500, 47}, {568, 47},
                                                       {600, 49}, {667, 49}, {700, 50}, {812, 50}};
    for (const auto &[height, row] : table)
        EXPECT_EQ(QrnOverlay::sheetRowHeight(height), row) << height;
}

TEST(ActionSheet, CapOfPanelHeightPerStyleOn667)
{
    SheetTestWindow host;
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("项%1").arg(i);
    const std::vector<std::pair<quint64, double>> caps = {{0, 556}, {1, 562}, {2, 567}};
    for (const auto &[style, cap] : caps) {
        auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), style, many);
        EXPECT_EQ(sheet->contentVH(), cap) << style;
        EXPECT_TRUE(sheet->sheetView()->scrollEnabled());
        sheet->deleteLater();
    }
}

TEST(ActionSheet, Style0GeometryBeforeAndAfterShow)
{
    SheetTestWindow host;
    auto *sheet = QrnActionSheet::initSheetWithTitle(QStringLiteral("正使用 测试"), 0,
                                                     {QStringLiteral("拍照获取"), QStringLiteral("从相册选择")});
    EXPECT_EQ(sheet->parentWidget(), host.window());
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 375, 667));
    EXPECT_EQ(sheet->tag(), 10008);
    EXPECT_DOUBLE_EQ(sheet->bgButton()->alpha(), 0.35);
    EXPECT_EQ(sheet->contentVH(), 3 * 49);
    EXPECT_EQ(sheet->contentView()->geometry(), QRect(6, 667, 363, 147));
    EXPECT_EQ(sheet->footView()->geometry(), QRect(6, 667 + 147 + 6, 363, 49));
    ASSERT_NE(sheet->titleView(), nullptr);
    EXPECT_EQ(sheet->titleView()->geometry(), QRect(0, 0, 363, 49));
    EXPECT_EQ(sheet->sheetView()->geometry(), QRect(0, 49, 363, 98));
    EXPECT_FALSE(sheet->sheetView()->scrollEnabled());

    sheet->show();
    EXPECT_EQ(sheet->contentView()->geometry(), QRect(6, 667 - 49 - 147 - 12, 363, 147));
    EXPECT_EQ(sheet->footView()->geometry(), QRect(6, 667 - 49 - 6, 363, 49));
    EXPECT_EQ(cellAt(sheet, 0)->myLabel()->text(), QStringLiteral("拍照获取"));
    EXPECT_EQ(cellAt(sheet, 1)->myLabel()->text(), QStringLiteral("从相册选择"));
    EXPECT_EQ(cellAt(sheet, 1)->height(), 49);
    sheet->deleteLater();
}

TEST(ActionSheet, Style0On568CapsTenRowsAndScrolls)
{
    SheetTestWindow host;
    RQScreen::setMainScreenSize(QSizeF(320, 568));
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QString::number(i);
    auto *capped = QrnActionSheet::initSheetWithTitle(QString(), 0, ten);
    EXPECT_EQ(capped->contentVH(), 459);
    EXPECT_TRUE(capped->sheetView()->scrollEnabled());
    auto *small = QrnActionSheet::initSheetWithTitle(QString(), 0, ten.mid(0, 3));
    EXPECT_EQ(small->contentVH(), 141);
    EXPECT_FALSE(small->sheetView()->scrollEnabled());
    EXPECT_EQ(small->titleView(), nullptr);
    capped->deleteLater();
    small->deleteLater();
    RQScreen::setMainScreenSize(QSizeF(375, 667));
}

TEST(ActionSheet, TappedRowReportsOnceToBlockThenBothDelegateMessagesThenLeaves)
{
    SheetTestWindow host;
    auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0,
                                                     {QStringLiteral("拍照获取"), QStringLiteral("从相册选择")});
    sheet->setTag(2);
    RecordingDelegate delegate;
    std::vector<Report> order;
    sheet->didFinishSelectIndex([&](qint64 index, const QString &title) {
        order.push_back({index, title, QStringLiteral("block")});
        EXPECT_TRUE(delegate.reports.empty());
    });
    sheet->setDelegate(&delegate);
    sheet->show();
    QPointer<QrnActionSheet> guard(sheet);

    QrnSheetCell *cell = cellAt(sheet, 1);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::mouseClick(cell, Qt::LeftButton); // a second tap while leaving is no new answer
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].index, 1);
    EXPECT_EQ(order[0].title, QStringLiteral("从相册选择"));
    ASSERT_EQ(delegate.reports.size(), 2u);
    EXPECT_EQ(delegate.reports[0].kind, QStringLiteral("delegate"));
    EXPECT_EQ(delegate.reports[1].kind, QStringLiteral("sender"));
    EXPECT_EQ(delegate.reports[1].index, 1);
    EXPECT_EQ(delegate.senderTags, std::vector<int>{2});
    SheetTestWindow::flush();
    EXPECT_TRUE(guard.isNull());
}

TEST(ActionSheet, CancelAndBackgroundCloseWithoutReport)
{
    SheetTestWindow host;
    for (const char *what : {"footButton", "bgButton"}) {
        auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("男"), QStringLiteral("女")});
        sheet->setCancleTitle(QStringLiteral("关闭"));
        int calls = 0;
        sheet->didFinishSelectIndex([&](qint64, const QString &) { ++calls; });
        sheet->show();
        QPointer<QrnActionSheet> guard(sheet);
        auto *button = sheet->findChild<QPushButton *>(QString::fromLatin1(what));
        ASSERT_NE(button, nullptr) << what;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(calls, 0) << what;
        EXPECT_DOUBLE_EQ(sheet->bgButton()->alpha(), 0.0);
        SheetTestWindow::flush();
        EXPECT_TRUE(guard.isNull()) << what;
    }
}

TEST(ActionSheet, UnifiedCancelReportsOnePastLastWithCancelTitle)
{
    SheetTestWindow host;
    auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("男"), QStringLiteral("女")});
    sheet->setCancleTitle(QStringLiteral("关闭"));
    sheet->setIsUnifyCancleAction(true);
    std::vector<Report> reports;
    sheet->didFinishSelectIndex([&](qint64 i, const QString &t) { reports.push_back({i, t, {}}); });
    sheet->show();
    QTest::mouseClick(sheet->footView()->footButton(), Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].index, 2);
    EXPECT_EQ(reports[0].title, QStringLiteral("关闭"));

    auto *empty = QrnActionSheet::initSheetWithTitle(QString(), 0, {});
    empty->setIsUnifyCancleAction(true);
    int calls = 0;
    empty->didFinishSelectIndex([&](qint64, const QString &) { ++calls; });
    empty->show();
    QTest::mouseClick(empty->footView()->footButton(), Qt::LeftButton);
    EXPECT_EQ(calls, 0);
}

TEST(ActionSheet, Style2HasNoCancelAndAlwaysScrolls)
{
    SheetTestWindow host;
    auto *sheet = QrnActionSheet::initSheetWithTitle(QStringLiteral("标题"), 2, {QStringLiteral("一")});
    EXPECT_EQ(sheet->footView(), nullptr);
    EXPECT_EQ(sheet->findChild<QrnSheetFoot *>(), nullptr);
    EXPECT_TRUE(sheet->sheetView()->scrollEnabled());
    sheet->show();
    EXPECT_EQ(sheet->contentView()->geometry(), QRect(0, 667 - 98, 375, 98));
    EXPECT_TRUE(cellAt(sheet, 0)->tableDivLineVisible());
    EXPECT_TRUE(cellAt(sheet, 0)->myLabel()->alignment() & Qt::AlignLeft);
    sheet->deleteLater();
}

// A row's separator is the short one, inset from the left, unless the sheet asks for the
// full-width one.
TEST(ActionSheet, RowsDrawTheShortOrTheFullWidthSeparator)
{
    QrnSheetCell cell;
    cell.resize(375, 49);
    EXPECT_EQ(cell.separatorLine().x1(), QrnSheetCell::kDivLineInset);
    EXPECT_EQ(cell.separatorLine().x2(), 375);
    cell.setShowTableDivLine(true);
    EXPECT_EQ(cell.separatorLine().x1(), 0);
    EXPECT_EQ(cell.separatorLine().x2(), 375);
    EXPECT_NEAR(cell.separatorLine().y1(), 49, 0.5);
}

// The list draws its own hairline along its top, under the title head, in the separator colour;
// the rows below it stay white.
TEST(ActionSheet, TheListDrawsItsOwnLineUnderTheHead)
{
    SheetTestWindow host;
    auto *sheet = QrnActionSheet::initSheetWithTitle(QStringLiteral("低价优先"), 0,
                                                     {QStringLiteral("一"), QStringLiteral("二")});
    sheet->show();
    auto *list = sheet->findChild<QrnSheetView *>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->divLineHeight(), 0.5);
    const QImage image = list->grab().toImage();
    ASSERT_GT(image.height(), 10);
    for (int x : {0, 100, image.width() - 1})
        EXPECT_EQ(QColor(image.pixel(x, 0)), RQColor::separatorColor()) << x;
    EXPECT_EQ(QColor(image.pixel(100, 5)), RQColor::whiteColor());
    sheet->deleteLater();
}

TEST(ActionSheet, Style1BandSitsBetweenListAndCancelRow)
{
    SheetTestWindow host;
    auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), 1, {QStringLiteral("一"), QStringLiteral("二")});
    sheet->show();
    EXPECT_EQ(sheet->footView()->geometry(), QRect(0, 667 - 49, 375, 49));
    EXPECT_EQ(sheet->marginView()->geometry(), QRect(0, 667 - 49 - 6, 375, 6));
    EXPECT_EQ(sheet->contentView()->geometry(), QRect(0, 667 - 49 - 98 - 6, 375, 98));
    sheet->deleteLater();
}

// The grey band is made invisible and fades in with the slide, out with the dismissal.
TEST(ActionSheet, Style1BandFadesWithTheSlides)
{
    SheetTestWindow host;
    HandTurnedAnimations clock;
    QrnOverlay::setDurationScale(1);
    QPointer<QrnActionSheet> sheet =
        QrnActionSheet::initSheetWithTitle(QString(), 1, {QStringLiteral("一"), QStringLiteral("二")});
    EXPECT_DOUBLE_EQ(sheet->marginAlpha(), 0);
    // The band's middle as drawn on the window (it slides, so it is read where it is).
    const auto bandPixel = [&] {
        const QPoint at = sheet->marginView()->geometry().center();
        EXPECT_LT(at.y(), 667);
        return host.window()->grab().toImage().pixelColor(at);
    };
    sheet->show();
    clock.turn(225);
    EXPECT_NEAR(sheet->marginAlpha(), 0.75, 0.1);
    const QColor rising = bandPixel();
    EXPECT_TRUE(rising.isValid());
    EXPECT_NE(rising, QColor(230, 230, 230));
    clock.turn(300);
    EXPECT_DOUBLE_EQ(sheet->marginAlpha(), 1);
    EXPECT_EQ(bandPixel(), QColor(230, 230, 230));

    sheet->dismiss();
    clock.turn(75);
    EXPECT_NEAR(sheet->marginAlpha(), 0.75, 0.1);
    const QColor leaving = bandPixel();
    EXPECT_TRUE(leaving.isValid());
    EXPECT_NE(leaving, QColor(230, 230, 230));
    clock.turn(300);
    QrnOverlay::setDurationScale(0);
    SheetTestWindow::flush();
    EXPECT_TRUE(sheet.isNull());
}

TEST(ActionSheet, UnknownStyleLeavesNothingOverTheWindow)
{
    SheetTestWindow host;
    QPointer<QrnActionSheet> sheet = QrnActionSheet::initSheetWithTitle(QString(), 7, {QStringLiteral("一")});
    EXPECT_FALSE(sheet->isVisible());
    sheet->show();
    EXPECT_FALSE(sheet->isVisible());
    SheetTestWindow::flush();
    EXPECT_TRUE(sheet.isNull());
}

TEST(ActionSheet, TwoSheetsEachDimTheScreen)
{
    SheetTestWindow host;
    auto *first = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("一")});
    auto *second = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("二")});
    const auto sheets = host.window()->findChildren<QrnActionSheet *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets.last(), second);
    EXPECT_DOUBLE_EQ(first->bgButton()->alpha(), 0.35);
    EXPECT_DOUBLE_EQ(second->bgButton()->alpha(), 0.35);
    first->deleteLater();
    second->deleteLater();
}
