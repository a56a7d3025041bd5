#include "BillScreenTestSupport.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "RQBillAmountCell.h"
#include "PjPhotoBrowser.h"
#include "RQBillAreaCell.h"
#include "RQBillReimbursementViewController.h"
#include "RQBillTailTextViewCell.h"
#include "RQNetworkKind.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQReceiptCollectionViewCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "desks/DemoBillLedger.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace billscreentest;
using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

QString amountShown(QWidget *bill)
{
    auto *cell = qobject_cast<RQBillAmountCell *>(visibleNamed(bill, QStringLiteral("billAmountCell")));
    return cell ? cell->amountLabel()->accessibleName() : QStringLiteral("<no amount row>");
}

QString paymentAmount(RQBillEntity &bill)
{
    const RQBillMultiArea *payment = bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment);
    if (!payment || payment->multiAreaArray().isEmpty())
        return QStringLiteral("<no payment>");
    const RQColumnInfoRef field = payment->multiAreaArray().first()->searchColumnInfoWithKey(QStringLiteral("payment_originalCurrencySum"));
    return field ? field->rightData.name : QStringLiteral("<no field>");
}

} // namespace

TEST_F(BillScreenTest, ANewReimbursementOffersItsTypesThenLoadsTheChosenForm)
{
    openBill();
    EXPECT_EQ(m_bill->title(), QStringLiteral("报销单"));
    // The main section and the type grid only.
    ASSERT_EQ(m_bill->dataEntity().dataArray.size(), 2);
    EXPECT_EQ(m_bill->dataEntity().dataArray.at(1).sectionType, quint32(RQReceiptSectionData::SectionBillType));
    auto *grid = qobject_cast<RQReceiptCollectionViewCell *>(visibleNamed(m_bill, QStringLiteral("billTypeGrid")));
    ASSERT_TRUE(grid);
    const qsizetype types = grid->tiles().size();
    ASSERT_GE(types, 4);
    const int lines = int((types + 2) / 3);
    EXPECT_EQ(grid->height(), lines * 95);
    EXPECT_EQ(grid->separatorOffsets().size(), lines - 1);
    EXPECT_FALSE(visibleWithText(m_bill, QStringLiteral("提交")));

    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("日常报销单"))));
    ASSERT_TRUE(waitUntil([this] { return m_bill->title() == QStringLiteral("日常报销单"); }));
    EXPECT_TRUE(m_bill->dataEntity().detailArea.has_value());
    EXPECT_TRUE(visibleNamed(m_bill, QStringLiteral("areaCell_1_0")));
    EXPECT_EQ(amountShown(m_bill), QStringLiteral("0.00元"));
    EXPECT_TRUE(visibleWithText(m_bill, QStringLiteral("提交")));
}

TEST_F(BillScreenTest, AnInvoiceLineWorksOutTaxFromItsRateAndAmount)
{
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_invoicetype"), QStringLiteral("增值税普通发票"));
    // An ordinary invoice keeps its fields folded until the toggle opens them.
    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    BaseTableViewCell *toggle = row->lineOfAction(RQBillAreaCell::ActionInvoiceToggle);
    ASSERT_TRUE(toggle);
    ASSERT_TRUE(tapOnWindow(toggle));
    ASSERT_TRUE(waitUntil([this] { return detailRowValue(QStringLiteral("detail_taxRate")) != QStringLiteral("<no line>"); }));
    pickInDetailRow(QStringLiteral("detail_taxRate"), QStringLiteral("6%"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));

    EXPECT_EQ(detailRowValue(QStringLiteral("detail_notaxmoney")), QStringLiteral("94.34"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_taxmoney")), QStringLiteral("5.66"));
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_taxpricetotal")), QStringLiteral("100.00"));
    EXPECT_EQ(amountShown(m_bill), QStringLiteral("100.00元"));
    EXPECT_EQ(paymentAmount(m_bill->dataEntity()), QStringLiteral("100.00"));
}

TEST_F(BillScreenTest, SubmittingANewBillAsksAboutMissingPhotosAndLeavesWithTheServersMessage)
{
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    fillPayee();
    QStringList posted;
    QObject observer;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [&posted](const RQNotification &note) { posted.append(note.object.toString()); });

    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; })) << shownHudText().toStdString();
    AlertViewController *prompt = shownAlert(QStringLiteral("noAttachmentAlert"));
    // "取消" sends nothing and leaves the bill as it was.
    ASSERT_TRUE(tapAlertButton(prompt, QStringLiteral("取消")));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) == nullptr; }));
    EXPECT_EQ(topScreen(), m_bill.data());
    EXPECT_TRUE(m_bill->dataEntity().billNo.isEmpty());

    // The button takes a second press only after a moment, as a person's would come.
    QTest::qWait(250);
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); })) << shownHudText().toStdString();
    EXPECT_EQ(shownHudText(), QStringLiteral("提交成功"));
    ASSERT_EQ(posted.size(), 1);
    QString status;
    for (const DemoBillLedger::Bill &bill : m_session.backend().bills().bills()) {
        if (bill.billNo == posted.first())
            status = bill.status;
    }
    EXPECT_EQ(status, QStringLiteral("approving")) << posted.first().toStdString();
}

TEST_F(BillScreenTest, AFailedSubmitKeepsTheBillAndASecondTapSendsNothing)
{
    openDailyReimbursement();
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    fillPayee();
    const qsizetype before = m_session.backend().bills().bills().size();
    m_session.backend().injectFault(QStringLiteral("saveBillBusinesFormSubmitApp"), DemoFault::delay(300), 1);
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(m_bill->isRequestRunning());
    // A second submit while the first runs goes nowhere.
    m_bill->pressFooterButtonSubmit();
    EXPECT_FALSE(shownAlert(QStringLiteral("noAttachmentAlert")));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_root.data(); }));
    EXPECT_EQ(m_session.backend().bills().bills().size(), before + 1);

    // Now a failure: the screen stays with what was typed, and says why.
    openDailyReimbursement();
    typeInDetailRow(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("80"));
    pickInDetailRow(QStringLiteral("detail_costType"), QStringLiteral("办公用品"));
    fillPayee();
    m_session.backend().injectFault(QStringLiteral("saveBillBusinesFormSubmitApp"), DemoFault::httpError(), 1);
    ASSERT_TRUE(tapOnWindow(visibleWithText(m_bill, QStringLiteral("提交"))));
    ASSERT_TRUE(waitUntil([] { return shownAlert(QStringLiteral("noAttachmentAlert")) != nullptr; }));
    ASSERT_TRUE(tapAlertButton(shownAlert(QStringLiteral("noAttachmentAlert")), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([this] { return !m_bill->isRequestRunning() && !shownHudText().isEmpty(); }));
    EXPECT_EQ(topScreen(), m_bill.data());
    EXPECT_FALSE(shownHudText().isEmpty());
    EXPECT_EQ(detailRowValue(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("80.00"));
}
