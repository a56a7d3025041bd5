// Template bills of the demo corporation as a user meets them: the input-tax transfer of a
// daily reimbursement's line, typed on its own small form, and bills the server first knew from
// a summary (a draft of the demo data, one filed on a field list) that keep the names of their
// applicant and department after a save on the template form.
#include "BillJourney.h"
#include "DemoBackend.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQBillReimbursementViewController.h"
#include "RQTemplateEntityViewController.h"
#include "TestSupport.h"
#include "desks/DemoBillLedger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class TemplateDemoFormsJourney : public BillJourney
{
protected:
    void SetUp() override
    {
        BillJourney::SetUp();
        // Notices that last, so one that stays is told from one that timed out.
        RQProgressHUB::setDelayScale(20);
    }

    void TearDown() override
    {
        RQClock::reset();
        RQProgressHUB::setDelayScale(1);
        BillJourney::TearDown();
    }

    // What the bill shows in the field of that column: a typed field's text or a label's.
    QString shownBillValue(const QString &code)
    {
        const QString name = QStringLiteral("field_") + code;
        if (auto *text = shownInBill<RQBillTailTextFieldCell>(name, 60))
            return text->tailTextFiled()->text();
        if (auto *label = shownInBill<RQBillLabelImageViewCell>(name, 60))
            return label->tailLabel()->text();
        if (auto *readOnly = shownInBill<RQBillTailLabelCell>(name, 60))
            return readOnly->tailLabel()->text();
        return QStringLiteral("<no field>");
    }

    // The saved bill came back from the server, naming its id in its main row.
    bool reloadedWithItsId() const
    {
        RQReceiptViewController *bill = billScreen();
        return bill && !bill->billId().isEmpty()
            && bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_id")) == bill->billId();
    }

    // On the small form: select the amount's text and type over it, as a user does.
    static void typeEntryAmount(RQTemplateEntityViewController *entry, const QString &text)
    {
        RQBillTailTextFieldCell *amount = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (auto *cell : entry->tableView()->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("field_taxOutAmount"))) {
                if (cell->isVisible())
                    amount = cell;
            }
            return amount != nullptr;
        }));
        ASSERT_TRUE(tvx::test::tapOnWindow(amount->tailTextFiled()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    }

    // A shown widget under the root that is of that name, or a label or button of that text when
    // no name is given, scrolled into sight in the lists it lies in.
    static QWidget *shownUnder(QWidget *root, const QString &name, const QString &text = QString())
    {
        const auto look = [&]() -> QWidget * {
            for (QWidget *widget : root->findChildren<QWidget *>()) {
                if (!widget->isVisible())
                    continue;
                if (!name.isEmpty() && widget->objectName() == name)
                    return widget;
                auto *label = qobject_cast<QLabel *>(widget);
                auto *button = qobject_cast<QAbstractButton *>(widget);
                if (!text.isEmpty() && ((label && label->text() == text) || (button && button->text() == text)))
                    return widget;
            }
            return nullptr;
        };
        QWidget *found = look();
        for (RQTableView *table : root->findChildren<RQTableView *>()) {
            for (int offset = 0; !found && table->isVisible() && offset <= table->contentHeight(); offset += 200) {
                table->setContentOffsetY(offset);
                QCoreApplication::processEvents();
                found = look();
            }
        }
        for (QWidget *parent = found ? found->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
            if (auto *table = qobject_cast<RQTableView *>(parent)) {
                table->ensureWidgetVisible(found, 0, 60);
                QCoreApplication::processEvents();
                break;
            }
        }
        return found;
    }

    static void tapEntryConfirm(RQTemplateEntityViewController *entry)
    {
        QWidget *footer = entry->tableView()->tableFooterView();
        ASSERT_TRUE(footer);
        auto *button = footer->findChild<QAbstractButton *>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), "确定");
        entry->tableView()->ensureWidgetVisible(button, 0, 10);
        ASSERT_TRUE(tvx::test::tapOnWindow(button));
    }
};

TEST_F(TemplateDemoFormsJourney, ALinesInputTaxTransferIsTypedOnItsFormRefusedOverTheTaxAndShownAfterTheReload)
{
    // 费用报销 → 日常报销单: a line with its tax, saved first so that the server knows the line.
    signInAndReturnHome();
    openNewTemplateBill(QStringLiteral("BI005"));
    fillChoices();
    typeIntoBillField(QStringLiteral("detail_taxRate"), QStringLiteral("0.06"));
    typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
    EXPECT_EQ(shownBillValue(QStringLiteral("detail_taxmoney")), "6.00");
    RQButton *save = barButton(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    tap(save);
    ASSERT_TRUE(waitUntil([&] { return reloadedWithItsId(); })) << hudText().toStdString();
    RQProgressHUB::dismiss();
    const int loads = backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"));
    RQReceiptViewController *bill = billScreen();
    const QString billId = bill->billId();

    // The line's "进项转出" opens the small form with the line's tax.
    auto *taxOut = shownInBill<RQBillLabelImageViewCell>(QStringLiteral("field_detail_taxOut"), 60);
    ASSERT_TRUE(taxOut);
    tap(taxOut);
    RQTemplateEntityViewController *entry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (entry = qobject_cast<RQTemplateEntityViewController *>(topScreen())) != nullptr; }))
        << hudText().toStdString();
    EXPECT_EQ(entry->title(), "请输入数据");
    ASSERT_TRUE(waitUntil([&] { return entry->tableView()->numberOfRowsInSection(0) == 2; })) << hudText().toStdString();
    // The load's own text is shown too.
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("查询成功"); })) << hudText().toStdString();
    const DemoRequestRecord asked = backend().lastRequest(QStringLiteral("qryTaxOutTemplateApp"));
    EXPECT_EQ(asked.field(QStringLiteral("main_id")), billId);
    RQProgressHUB::dismiss();

    // More than the tax is refused before anything is sent.
    typeEntryAmount(entry, QStringLiteral("7"));
    tapEntryConfirm(entry);
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("金额必须小于等于税额"); })) << hudText().toStdString();
    EXPECT_EQ(backend().requestCount(QStringLiteral("saveTaxOutApp")), 0);
    RQProgressHUB::dismiss();

    // Within the tax it is saved; the form closes and the bill is loaded again, showing it.
    typeEntryAmount(entry, QStringLiteral("5"));
    // The second tap on the button comes seconds after the first, as a user's does.
    RQClock::setFixedNow(RQClock::now().addSecs(5));
    tapEntryConfirm(entry);
    RQClock::reset();
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveTaxOutApp")) == 1; })) << hudText().toStdString();
    EXPECT_EQ(backend().lastRequest(QStringLiteral("saveTaxOutApp")).field(QStringLiteral("taxOutAmount")), "5.00");
    ASSERT_TRUE(waitUntil([&] { return topScreen() == bill; }));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")) > loads; }));
    ASSERT_TRUE(waitUntil([&] {
        const RQAreasRef lines = bill->receiptManager()->detailsEntity();
        return lines && !lines->areas.isEmpty() && lines->areas.first()->labelOf(QStringLiteral("detail_taxOut")) == QLatin1String("5.00");
    }));
    EXPECT_EQ(shownBillValue(QStringLiteral("detail_taxOut")), "5.00");
}

TEST_F(TemplateDemoFormsJourney, ADraftSavedFromMyBillsComesBackWithItsApplicantAndDepartmentNamed)
{
    // 我的单据: the employee's draft application, which the server knows from its summary.
    signInAndReturnHome();
    openFromMyBills(QStringLiteral("WF300050"));
    RQProgressHUB::dismiss();
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqUser")), "张伟");
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqDept")), "财务部");

    // Saved as it is, the bill is loaded again: the names stay, not the ids the save sent.
    const int loads = backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"));
    RQButton *save = barButton(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    tap(save);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")) > loads; }))
        << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("保存成功"); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !billScreen()->receiptManager()->sectionModels.isEmpty(); }));
    const BaseAreaRef main = billScreen()->receiptManager()->mainEntity();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->labelOf(QStringLiteral("main_reqUser")), "张伟");
    EXPECT_EQ(main->labelOf(QStringLiteral("main_reqDept")), "财务部");
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqUser")), "张伟");
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqDept")), "财务部");

    // And once more: what the first save kept is kept by the next.
    RQProgressHUB::dismiss();
    RQClock::setFixedNow(RQClock::now().addSecs(5));
    tap(barButton(QStringLiteral("保存")));
    RQClock::reset();
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")) > loads + 1; }))
        << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("保存成功"); })) << hudText().toStdString();
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqDept")), "财务部");
    EXPECT_EQ(billScreen()->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqUser")), "张伟");
}

TEST_F(TemplateDemoFormsJourney, AFieldListBillResavedOnItsTemplateFromMyBillsKeepsItsNames)
{
    // 首页管理's 报销单 → 日常报销单 on its field list: a line chosen and typed, then back, "确定"
    // files it as a draft.
    signInAndReturnHome();
    tapManagedModule(1);
    auto fieldBill = [&] { return qobject_cast<RQBillReimbursementViewController *>(topScreen()); };
    ASSERT_TRUE(waitUntil([&] { return fieldBill() != nullptr; })) << stack().join(QLatin1Char(',')).toStdString();
    QWidget *tile = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tile = shownUnder(fieldBill(), QString(), QStringLiteral("日常报销单"))) != nullptr; }));
    tap(tile);
    ASSERT_TRUE(waitUntil([&] { return fieldBill()->title() == QStringLiteral("日常报销单"); }));
    QWidget *line = shownUnder(fieldBill(), QStringLiteral("areaCell_1_0"));
    ASSERT_TRUE(line);
    QWidget *costType = shownUnder(line, QStringLiteral("field_detail_costType"));
    ASSERT_TRUE(costType);
    BaseViewController *form = topScreen();
    tap(costType);
    ASSERT_TRUE(waitUntil([&] { return topScreen() != form; }));
    QWidget *option = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (option = shownUnder(topScreen(), QString(), QStringLiteral("餐费"))) != nullptr; }));
    tap(option);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form; }));
    QWidget *amount = shownUnder(shownUnder(fieldBill(), QStringLiteral("areaCell_1_0")), QStringLiteral("field_detail_originalCurrencySum"));
    ASSERT_TRUE(amount);
    auto *amountField = amount->findChild<QLineEdit *>(QStringLiteral("tailTextFiled"));
    ASSERT_TRUE(amountField);
    tapAndType(amountField, QStringLiteral("58"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(fieldBill()->leftBarButton());
    tap(fieldBill()->leftBarButton());
    tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("确定"));
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("billReimbursementView")); }))
        << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
    QString mainId;
    for (const DemoBillLedger::Bill &stored : backend().bills().bills()) {
        if (stored.data.value(QLatin1String("fieldForm")).toBool() && stored.status == QLatin1String("draft"))
            mainId = stored.mainId;
    }
    ASSERT_FALSE(mainId.isEmpty());
    RQProgressHUB::dismiss();
    tapBackToHome();

    // 我的单据: the draft opens on its template form, named; saved there, it comes back named.
    openFromMyBills(mainId);
    RQProgressHUB::dismiss();
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqUser")), "张伟");
    const QString department = billScreen()->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqDept"));
    EXPECT_FALSE(department.isEmpty());
    EXPECT_FALSE(department.startsWith(QLatin1String("TVX-"))) << department.toStdString();
    const int loads = backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"));
    RQButton *save = barButton(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    tap(save);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId")) > loads; }))
        << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("保存成功"); })) << hudText().toStdString();
    EXPECT_EQ(billScreen()->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqUser")), "张伟");
    EXPECT_EQ(billScreen()->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_reqDept")), department);
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqUser")), "张伟");
    EXPECT_EQ(shownBillValue(QStringLiteral("main_reqDept")), department);
}

} // namespace
