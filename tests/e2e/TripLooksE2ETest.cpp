// How the trip screens look in the running application: bottom buttons whole and clear of the
// floating window, and pages whose parts stay in their places.

#include "E2EApplication.h"

#include "BookingFloatingView.h"
#include "BottomButtonView.h"
#include "DispersionAlignLabel.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "QrnActionSheet.h"
#include "QrnSheetCell.h"
#include "RQButton.h"
#include "RQCommonCell.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "SingleSupplementViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"
#include "_XKeyboardNumberViewButton.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using tvx::test::waitUntil;

namespace {

using Form = SingleSupplementViewController;

class TripLooksE2E : public E2EApplication
{
protected:
    XKeyboardNumberView *shownKeypad() const
    {
        for (auto *keypad : window()->findChildren<XKeyboardNumberView *>()) {
            if (keypad->isVisible())
                return keypad;
        }
        return nullptr;
    }
    // The form's row of that caption, brought into sight.
    static RQCommonCell *captioned(Form *form, const QString &caption)
    {
        for (RQCommonCell *cell : form->tableView()->findChildren<RQCommonCell *>()) {
            if (cell->isVisible() && cell->leftLabel()->text() == caption) {
                form->tableView()->ensureWidgetVisible(cell);
                QApplication::processEvents();
                return cell;
            }
        }
        return nullptr;
    }
};

TEST_F(TripLooksE2E, TheSupplementConfirmButtonIsWholeAfterTheAmountKeypadCloses)
{
    signInAndReturnHome(QStringLiteral("demo"));
    BusinessTravelBookingBaseViewController *booking = openBookingMenuItem(QStringLiteral("补单"));
    ASSERT_TRUE(booking);
    Form *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<Form *>(booking->currentViewController())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return form->tableView()->tableFooterView() && !form->topCells().isEmpty(); }));

    // "事项类型" → "其他", then its amount on the keypad.
    RQCommonCell *type = captioned(form, QStringLiteral("事项类型"));
    ASSERT_TRUE(type);
    tap(type);
    QrnActionSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window()->findChild<QrnActionSheet *>()) != nullptr; }));
    auto *other = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_4"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(waitUntil([&] { return window()->rect().contains(other->mapTo(window(), other->rect().bottomRight())); }));
    tap(other);
    ASSERT_TRUE(waitUntil([&] { return form->cellsArray().contains(Form::OtherAmount); }));
    RQCommonCell *amount = captioned(form, QStringLiteral("合计金额"));
    ASSERT_TRUE(amount);
    tap(amount->textField());
    XKeyboardNumberView *keypad = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (keypad = shownKeypad()) != nullptr; }));
    tap(keypad->button(1));
    tap(keypad->button(2));
    tap(keypad->button(0));
    tap(keypad->button(XKeyboardNumberView::kKeyDone));
    ASSERT_TRUE(waitUntil([&] { return shownKeypad() == nullptr; }));
    // Once the keypad has gone and the list has settled, the button is whole: nothing of the
    // list is kept back for the floating window, which is back at its first place.
    auto *footer = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    RQButton *confirm = footer->button();
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    form->tableView()->setContentOffsetY(form->tableView()->contentHeight());
    QCoreApplication::processEvents();
    EXPECT_EQ(tvx::test::visibleRect(confirm), tvx::test::windowRect(confirm))
        << tvx::test::visibleRect(confirm).height() << " of " << confirm->height();
    EXPECT_TRUE(booking->floatingView()->isVisible());
    EXPECT_EQ(booking->floatingView()->pos(), BookingFloatingView::initialOrigin(QSize(375, 667)));
    tvx::test::saveScreenshot(window(), QStringLiteral("trips-supplement-after-keypad.png"));

    // One tap where it shows runs the checks: the trip reason is still missing.
    RQProgressHUB::dismiss();
    tap(confirm);
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("请填写出差事由"); })) << hudText().toStdString();
}

} // namespace
