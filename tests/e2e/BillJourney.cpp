#include "BillJourney.h"

#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "ModuleInformation.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQButton.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>

using tvx::test::waitUntil;

void BillJourney::TearDown()
{
    AttachmentCell::setAlbumPicker({});
    E2EApplication::TearDown();
}

RQReceiptViewController *BillJourney::billScreen() const
{
    return qobject_cast<RQReceiptViewController *>(topScreen());
}

void BillJourney::signInAndOpenNewTravelBill()
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("login")); }));
    navigation()->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();
    tapHomeModule(1);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
    auto *grid = qobject_cast<RQBillTypeController *>(topScreen());
    ASSERT_TRUE(grid);
    ASSERT_TRUE(waitUntil([&] { return !grid->cells().isEmpty(); }));
    RQBillTypeCollectionCell *travel = nullptr;
    for (RQBillTypeCollectionCell *cell : grid->cells()) {
        if (cell->typeInfo().billInfoId == QLatin1String("BI006"))
            travel = cell;
    }
    ASSERT_TRUE(travel);
    tap(travel);
    ASSERT_TRUE(waitUntil([&] { return stack().value(2) == QLatin1String("receiptView"); }));
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }));
    RQProgressHUB::dismiss();
}

void BillJourney::tapHomeModule(qint64 type)
{
    HomePageCell *tile = nullptr;
    for (HomePageCell *cell : home()->cells()) {
        if (cell->information() && cell->information()->type == type)
            tile = cell;
    }
    ASSERT_TRUE(tile) << "no home module " << type;
    tap(tile);
}

RQButton *BillJourney::barButton(const QString &title) const
{
    RQReceiptBottomView *bar = billScreen() ? billScreen()->receiptBottomView() : nullptr;
    if (!bar)
        return nullptr;
    for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
        if (button->isVisible() && button->title() == title)
            return button;
    }
    return nullptr;
}

void BillJourney::typeIntoBillField(const QString &code, const QString &text)
{
    auto *cell = shownInBill<RQBillTailTextFieldCell>(QStringLiteral("field_") + code, 60);
    ASSERT_TRUE(cell) << code.toStdString();
    tapToFocus(cell->tailTextFiled());
    // The field shows its default: select it and type over it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(tvx::test::typeIntoFocus(text));
    // Leaving the field ends its editing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
