#include "CustomActionSheet.h"
#include "CustomActionSheetCell.h"
#include "CustomActionSheetDelegate.h"
#include "HandTurnedAnimations.h"
#include "QrnOverlay.h"
#include "RQTableView.h"
#include "SheetTestWindow.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TableSheetRecorder : public CustomActionSheetDelegate
{
public:
    std::vector<qint64> rows;
    void didSelectActionSheetIndex(qint64 index) override { rows.push_back(index); }
};

QList<CustomActionSheetModel> items(int n)
{
    QList<CustomActionSheetModel> list;
    const QStringList titles = {QStringLiteral("请选择"), QStringLiteral("经济舱"), QStringLiteral("公务舱"),
                                QStringLiteral("头等舱"), QStringLiteral("不限")};
    for (int i = 0; i < n; ++i) {
        CustomActionSheetModel model;
        model.title = titles.value(i, QStringLiteral("项%1").arg(i));
        list.append(model);
    }
    return list;
}

CustomActionSheetCell *rowAt(CustomActionSheet *sheet, int row)
{
    return sheet->findChild<CustomActionSheetCell *>(QStringLiteral("CustomActionSheetCell_%1").arg(row));
}

} // namespace

TEST(TableActionSheet, FiveRowsSitOnTheBottomEdge)
{
    SheetTestWindow host;
    auto *sheet = CustomActionSheet::initWithlist(items(5), 0);
    sheet->showInView(nullptr);
    EXPECT_EQ(sheet->parentWidget(), host.window());
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 375, 667));
    EXPECT_EQ(sheet->tableview()->geometry(), QRect(0, 667 - 220, 375, 220));
    EXPECT_DOUBLE_EQ(sheet->backdropAlpha(), 0.4);
    EXPECT_EQ(rowAt(sheet, 0)->InfoLeftLabel()->text(), QStringLiteral("请选择"));
    EXPECT_EQ(rowAt(sheet, 3)->InfoLeftLabel()->text(), QStringLiteral("头等舱"));
    EXPECT_EQ(rowAt(sheet, 3)->height(), 44);
    EXPECT_EQ(rowAt(sheet, 0)->tag(), 99);
    EXPECT_FALSE(rowAt(sheet, 3)->RightView()->isVisible());
    sheet->tappedCancel();
}

TEST(TableActionSheet, RowChoiceIsReportedOnceHeadingIsNoChoice)
{
    SheetTestWindow host;
    auto *sheet = CustomActionSheet::initWithlist(items(5), 200);
    TableSheetRecorder delegate;
    sheet->setDelegate(&delegate);
    sheet->showInView(host.window());
    QPointer<CustomActionSheet> guard(sheet);

    QTest::mouseClick(rowAt(sheet, 0), Qt::LeftButton);
    EXPECT_TRUE(delegate.rows.empty());
    EXPECT_FALSE(sheet->isClosing());

    CustomActionSheetCell *third = rowAt(sheet, 2);
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(delegate.rows, std::vector<qint64>{2});
    EXPECT_EQ(third->InfoLeftLabel()->palette().color(QPalette::WindowText), QColor(37, 169, 255));
    // Closed: further taps and a backdrop tap bring nothing more.
    QTest::mouseClick(rowAt(sheet, 3), Qt::LeftButton);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(delegate.rows, std::vector<qint64>{2});
    EXPECT_EQ(sheet->tableview()->geometry(), QRect(0, 667, 375, 0));
    SheetTestWindow::flush();
    EXPECT_TRUE(guard.isNull());
}

TEST(TableActionSheet, BackdropClosesWithoutChoice)
{
    SheetTestWindow host;
    const struct
    {
        int n;
        bool withDelegate;
    } table[] = {{3, true}, {3, false}, {0, true}};
    for (const auto &row : table) {
        auto *sheet = CustomActionSheet::initWithlist(items(row.n), 0);
        TableSheetRecorder delegate;
        if (row.withDelegate)
            sheet->setDelegate(&delegate);
        sheet->showInView(nullptr);
        sheet->showInView(nullptr); // shown once
        EXPECT_EQ(host.window()->findChildren<CustomActionSheet *>().size(), 1) << row.n;
        QPointer<CustomActionSheet> guard(sheet);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(100, 50));
        EXPECT_TRUE(delegate.rows.empty()) << row.n;
        SheetTestWindow::flush();
        EXPECT_TRUE(guard.isNull()) << row.n;
    }
}

// Closing fades the whole sheet over 0.25 s, the rows with the backdrop.
TEST(TableActionSheet, ClosingFadesTheRowsToo)
{
    SheetTestWindow host;
    HandTurnedAnimations clock;
    QrnOverlay::setDurationScale(1);
    QPointer<CustomActionSheet> sheet = CustomActionSheet::initWithlist(items(5), 0);
    sheet->showInView(nullptr);
    clock.turn(300);
    ASSERT_EQ(sheet->tableview()->geometry(), QRect(0, 667 - 220, 375, 220));
    EXPECT_DOUBLE_EQ(sheet->opacity(), 1);

    QTest::mouseClick(rowAt(sheet, 2), Qt::LeftButton);
    clock.turn(125);
    EXPECT_NEAR(sheet->opacity(), 0.5, 0.1);
    EXPECT_DOUBLE_EQ(sheet->backdropAlpha(), 0.4); // the colour stays; the sheet fades
    clock.turn(200);
    EXPECT_DOUBLE_EQ(sheet->opacity(), 0);
    QrnOverlay::setDurationScale(0);
    SheetTestWindow::flush();
    EXPECT_TRUE(sheet.isNull());
}
