#include "UIActionSheetAdditions.h"
#include "UIAlertViewAdditions.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QAbstractButton *buttonTitled(QMessageBox *box, const QString &title)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == title)
            return button;
    return nullptr;
}

} // namespace

TEST(BlockCompletion, ScanResultAlertCallsItsBlockOnceWithTheButtonIndex)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    auto *alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("扫描结果 "), QStringLiteral("http://example.com/a"),
                                  QMessageBox::NoButton, &window);
    alert->addButton(QStringLiteral("确定"), QMessageBox::RejectRole);
    std::vector<qint64> indexes;
    UIAlertViewAdditions::showAlertViewWithCompleteBlock(alert, [&](qint64 index) { indexes.push_back(index); });
    EXPECT_TRUE(alert->isVisible());
    QTest::mouseClick(buttonTitled(alert, QStringLiteral("确定")), Qt::LeftButton);
    // Nothing more after the choice, even when the box is told of a tap again.
    UIAlertViewAdditions::alertViewClickedButtonAtIndex(alert, 0);
    EXPECT_EQ(indexes, std::vector<qint64>{0});
    EXPECT_FALSE(alert->isVisible());
}

// The scanner's result: its text under "扫描结果 ", one "确定", and the scanning starts again.
TEST(BlockCompletion, ScanResultRestartsTheScanningOnConfirm)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    int restarts = 0;
    QPointer<QMessageBox> alert =
        UIAlertViewAdditions::showScanResult(&window, QStringLiteral("01,10,3200162130,12345678"), [&restarts] { ++restarts; });
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("扫描结果 "));
    EXPECT_EQ(alert->text(), QStringLiteral("01,10,3200162130,12345678"));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().first()->text(), QStringLiteral("确定"));
    EXPECT_EQ(restarts, 0);
    QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
    EXPECT_EQ(restarts, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
}

TEST(BlockCompletion, SecondBlockReplacesTheFirstAndNullKeepsTheCallersOwn)
{
    QWidget window;
    window.show();
    auto *alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("提示"), QStringLiteral("确定要撤回吗？"),
                                  QMessageBox::NoButton, &window);
    alert->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    alert->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    std::vector<QString> calls;
    UIAlertViewAdditions::showAlertViewWithCompleteBlock(alert, [&](qint64 i) { calls.push_back(QStringLiteral("first %1").arg(i)); });
    UIAlertViewAdditions::showAlertViewWithCompleteBlock(alert, [&](qint64 i) { calls.push_back(QStringLiteral("second %1").arg(i)); });
    QAbstractButton *ok = buttonTitled(alert, QStringLiteral("确定"));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], QStringLiteral("second %1").arg(alert->buttons().indexOf(ok)));

    auto *plain = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("提示"), QString(), QMessageBox::NoButton, &window);
    plain->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    int own = 0;
    QObject::connect(plain, &QMessageBox::buttonClicked, plain, [&] { ++own; });
    UIAlertViewAdditions::showAlertViewWithCompleteBlock(plain, {});
    EXPECT_FALSE(UIAlertViewAdditions::hasCompleteBlock(plain));
    QTest::mouseClick(buttonTitled(plain, QStringLiteral("确定")), Qt::LeftButton);
    EXPECT_EQ(own, 1);
}

TEST(BlockCompletion, MenuReportsTheChosenEntryOnce)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    QMenu sheet(&window);
    sheet.addAction(QStringLiteral("拍照获取"));
    sheet.addAction(QStringLiteral("从相册选择"));
    sheet.addAction(QStringLiteral("取消"));
    std::vector<qint64> indexes;
    UIActionSheetAdditions::showInViewWithCompletionHandler(&sheet, &window, [&](qint64 i) { indexes.push_back(i); });
    EXPECT_TRUE(sheet.isVisible());
    QAction *album = sheet.actions().at(1);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, sheet.actionGeometry(album).center());
    album->trigger();
    EXPECT_EQ(indexes, std::vector<qint64>{1});

    // Shown again with a new handler, the old one is gone and the new one answers.
    std::vector<qint64> second;
    UIActionSheetAdditions::showFromRectInViewWithCompletionHandler(&sheet, QRect(10, 10, 50, 20), &window, true,
                                                                    [&](qint64 i) { second.push_back(i); });
    sheet.actions().at(2)->trigger();
    EXPECT_EQ(indexes.size(), 1u);
    EXPECT_EQ(second, std::vector<qint64>{2});
    sheet.close();
}
