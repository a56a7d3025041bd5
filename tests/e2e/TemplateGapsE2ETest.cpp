#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "BillJourney.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "ModuleInformation.h"
#include "RQAreaTableViewCell.h"
#include "RQBillControlCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQButton.h"
#include "RQImage.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

// A signed-in demo user on a new bill of one type from the bill-type grid, everything reached
// by taps from the home page.
class BillFieldsJourney : public BillJourney
{
protected:
    RQReceiptViewController *bill() const { return qobject_cast<RQReceiptViewController *>(topScreen()); }

    void openNewBill(const QString &billInfoId)
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->shenPiBtn());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
        ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("login")); }));
        if (stack() != QStringList({"homePage"})) {
            ASSERT_TRUE(navigation()->topViewController()->leftBarButton());
            tap(navigation()->topViewController()->leftBarButton());
        }
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
        RQProgressHUB::dismiss();
        ASSERT_NO_FATAL_FAILURE(openNewTemplateBill(billInfoId));
    }

    // A shown widget of the bill, scrolled into sight.
    template<class T>
    T *shown(const QString &name, const std::function<bool(T *)> &also = {})
    {
        RQTableView *table = bill()->tableView();
        auto find = [&]() -> T * {
            for (T *widget : table->findChildren<T *>(name)) {
                if (widget->isVisible() && (!also || also(widget)))
                    return widget;
            }
            return nullptr;
        };
        T *found = find();
        for (int offset = 0; !found && offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            found = find();
        }
        if (found)
            table->ensureWidgetVisible(found, 0, 60);
        return found;
    }

    void typeOver(QLineEdit *field, const QString &text)
    {
        tapToFocus(field);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    void tapBarButton(const QString &title)
    {
        RQReceiptBottomView *bar = bill()->receiptBottomView();
        ASSERT_TRUE(bar);
        RQButton *found = nullptr;
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (button->isVisible() && button->title() == title)
                found = button;
        }
        ASSERT_TRUE(found) << title.toStdString();
        tap(found);
    }
};

// An application with a loan: the switch shows the loan area, the typed loan is saved and the
// bill comes back with the switch on and its loan.
TEST_F(BillFieldsJourney, AnApplicationsLoanIsSwitchedOnTypedAndSaved)
{
    openNewBill(QStringLiteral("BI001"));
    RQReceiptManager *manager = bill()->receiptManager();
    EXPECT_EQ(manager->lendsEntity()->areas.first()->isShow, false);
    auto *loan = shown<RQBillControlCell>(QStringLiteral("field_main_ifShowLend"));
    ASSERT_TRUE(loan);
    EXPECT_FALSE(loan->isOn());
    tap(loan->switchControl());
    ASSERT_TRUE(waitUntil([&] { return manager->lendsEntity()->areas.first()->isShow; }));
    RQProgressHUB::dismiss();

    const BaseAreaRef lendRow = manager->lendsEntity()->areas.first();
    auto *amount = shown<RQBillTailTextFieldCell>(QStringLiteral("field_lend_originalCurrencySum"));
    ASSERT_TRUE(amount);
    typeOver(amount->tailTextFiled(), QStringLiteral("1500"));
    EXPECT_EQ(lendRow->labelOf(QStringLiteral("lend_originalCurrencySum")), "1500.00");

    tapBarButton(QStringLiteral("保存"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    const QJsonObject data = QJsonDocument::fromJson(backend().lastRequest(QStringLiteral("saveBillForDraft")).field(QStringLiteral("billData")).toUtf8())
                                 .object()
                                 .value(QLatin1String("DATA"))
                                 .toObject();
    ASSERT_TRUE(data.value(QLatin1String("lend")).isArray());
    EXPECT_EQ(data.value(QLatin1String("lend")).toArray().first().toObject().value(QLatin1String("lend_originalCurrencySum")).toString(),
              "1500.00");

    // The saved bill is shown again: the switch is on and the loan is there.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")) >= 2
                                       && bill()->entranceType() == 2 && !bill()->billId().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] {
        const RQAreasRef lends = bill()->receiptManager()->lendsEntity();
        return lends && !lends->areas.isEmpty() && lends->areas.first()->isShow
            && lends->areas.first()->labelOf(QStringLiteral("lend_originalCurrencySum")) == QLatin1String("1500.00");
    }));
    auto *again = shown<RQBillControlCell>(QStringLiteral("field_main_ifShowLend"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isOn());
}

// A daily reimbursement line's invoice is read from a picture of its QR code.
TEST_F(BillFieldsJourney, ADailyReimbursementLinesInvoiceIsReadFromAPictureOfItsCode)
{
    const QString file = tvx::test::profileDir() + QStringLiteral("/invoice-code.png");
    ASSERT_TRUE(RQImage::imageNonInterpolated(RQImage::qrcodeModules(QStringLiteral("01,10,044031900111,87654321,200.00,20240402,,C3D4")),
                                              QSizeF(300, 300))
                    .save(file, "PNG"));
    AttachmentCell::setAlbumPicker([file](QWidget *, int) { return QStringList{file}; });
    openNewBill(QStringLiteral("BI005"));
    auto *code = shown<RQBillTailTextFieldCell>(QStringLiteral("field_detail_invoicecode"));
    ASSERT_TRUE(code);
    ASSERT_TRUE(code->scanButton());
    const BaseAreaRef line = bill()->receiptManager()->detailsEntity()->areas.first();
    tap(code->scanButton());
    // The invoice scan screen opens; with no camera here the picture is chosen on it.
    QPushButton *choose = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *button : QApplication::allWidgets()) {
            if (button->objectName() == QLatin1String("scannerChoosePicture") && button->isVisible())
                choose = qobject_cast<QPushButton *>(button);
        }
        return choose != nullptr;
    }));
    tap(choose);
    ASSERT_TRUE(waitUntil([&] { return line->labelOf(QStringLiteral("detail_invoicecode")) == QLatin1String("044031900111"); }));
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_invoicenum")), "87654321");
    EXPECT_EQ(line->labelOf(QStringLiteral("detail_billingtime")), "2024-04-02");
    // The scan screen has gone back to the bill.
    ASSERT_TRUE(waitUntil([&] { return bill() != nullptr; }));
    auto *number = shown<RQBillTailTextFieldCell>(QStringLiteral("field_detail_invoicenum"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->tailTextFiled()->text(), "87654321");
}

} // namespace
