#include "BaseTableViewCell.h"
#include "DemoEnvelope.h"
#include "LookupTestFixture.h"
#include "RQAccountInfoCell.h"
#include "RQBaseButton.h"
#include "RQFont.h"
#include "RQContractDetailController.h"
#include "SeparatorLineView.h"
#include "RQRelationContractCell.h"
#include "RQRelationContractController.h"
#include "RQRelationPayPlanCell.h"
#include "RQRelationPayPlanController.h"
#include "RQSearchHeadView.h"
#include "RQSearchPayerViewController.h"
#include "RQSearchPayerViewControllerNew.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "SegmentViewController.h"
#include "TestGeometry.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class LookupPickersTest : public LookupTestFixture
{
protected:
    static RQColumnInfo pickerField(const QString &column)
    {
        RQColumnInfo info;
        info.dbColumn = column;
        info.fieldName = QStringLiteral("收款人");
        info.billId = QStringLiteral("B-99");
        return info;
    }
    static BaseTableViewCell *pickerRow(RQTableView *table, int row)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        table->scrollRectToVisible(table->rectForRowAtIndexPath({0, row}));
        return table->cellForRowAtIndexPath({0, row});
    }
};

TEST(PayeeTabs, PaymentShowGivesTheTabs)
{
    const struct { const char *show; quint32 types; QStringList titles; } rows[] = {
        {"1", 3, {"员工", "供应商"}}, {"2", 1, {"员工"}}, {"3", 2, {"供应商"}}, {"", 0, {}}, {"9", 0, {}},
    };
    for (const auto &row : rows) {
        const quint32 types = RQSearchPayerViewController::payerTypesWithPaymentShow(QString::fromLatin1(row.show));
        EXPECT_EQ(types, row.types) << row.show;
        std::unique_ptr<SegmentViewController> container(
            RQSearchPayerViewController::segmentPayerWithType(types, RQColumnInfo(), {}));
        EXPECT_EQ(container->title(), QStringLiteral("收款人信息"));
        QStringList titles;
        for (BaseViewController *tab : container->viewControllers())
            titles.append(tab->title());
        EXPECT_EQ(titles, row.titles) << row.show;
    }
}

TEST_F(LookupPickersTest, SupplierTabSearchesPagesAndHandsBackTheAccountValues)
{
    std::optional<QJsonObject> chosen;
    RQColumnInfo field = pickerField(QStringLiteral("payment_getName"));
    SegmentViewController *container = RQSearchPayerViewController::segmentPayerWithType(
        2, field, [&](const QJsonObject &info) { chosen = info; });
    showScreen(container);
    auto *tab = qobject_cast<RQSearchPayerViewController *>(container->viewControllers().first());
    ASSERT_TRUE(tab);
    ASSERT_TRUE(waitUntil([&] { return tab->dataSource() && tab->dataSource()->dataList.size() == 15; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("type")), QStringLiteral("2"));
    auto *first = qobject_cast<RQAccountInfoCell *>(pickerRow(tab->tableView(), 0));
    ASSERT_TRUE(first);
    const RQSearchPayment payment = tab->dataSource()->dataList.first();
    EXPECT_EQ(first->nameLabel()->text(), payment.name);
    EXPECT_EQ(first->cityLabel()->text(), payment.code);
    EXPECT_EQ(first->accountLabel()->text(), payment.bankAccountNo);

    // Load-more asks page 2 and appends.
    tab->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return tab->dataSource()->dataList.size() == 30; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("pageNum")), QStringLiteral("2"));

    // Typing into the search head searches by name from page 1; only the latest text's answer shows.
    ASSERT_TRUE(tab->searchHeadView());
    ASSERT_TRUE(tvx::test::tapAndType(tab->searchHeadView()->searchBar(), QStringLiteral("杭州")));
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("name")) == QStringLiteral("杭州")
               && !tab->dataSource()->dataList.isEmpty() && tab->dataSource()->dataList.size() < 30;
    }));
    for (const RQSearchPayment &each : tab->dataSource()->dataList)
        EXPECT_TRUE(each.name.contains(QStringLiteral("杭州"))) << each.name.toStdString();
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("pageNum")), QStringLiteral("1"));

    const RQSearchPayment picked = tab->dataSource()->dataList.first();
    ASSERT_TRUE(tapOnWindow(pickerRow(tab->tableView(), 0)));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->value(QLatin1String("payment_getName")).toString(), picked.name);
    EXPECT_EQ(chosen->value(QLatin1String("payment_getAccount")).toString(), picked.bankAccountNo);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    // The bill's field never keeps the search text.
    EXPECT_TRUE(field.name.isEmpty());
}

TEST_F(LookupPickersTest, ContractPickerMarksTheFirstSearchesAndRelatesTheMarkedOne)
{
    auto *picker = new RQRelationContractController(pickerField(QStringLiteral("detail_contract")));
    std::optional<RQContractEntity> chosen;
    picker->setBlock([&](const RQContractEntity &contract) {
        chosen = contract;
        picker->navigationController()->popViewControllerAnimated(true);
    });
    showScreen(picker);
    EXPECT_EQ(picker->title(), QStringLiteral("关联合同"));
    ASSERT_TRUE(waitUntil([&] { return picker->dataEntityList() && picker->dataEntityList()->dataList.size() == 48; }));
    ASSERT_TRUE(picker->relateButton()->isVisible());
    // The search strip is flat grey 216/217/218 around a white field.
    const QImage strip = tvx::test::visibleImage(picker->searchBar());
    ASSERT_FALSE(strip.isNull());
    for (const QPoint at : {QPoint(2, 2), QPoint(strip.width() - 3, strip.height() - 3), QPoint(strip.width() / 2, 2)})
        EXPECT_EQ(strip.pixelColor(at), QColor(216, 217, 218)) << at.x() << "," << at.y();
    EXPECT_EQ(strip.pixelColor(strip.width() / 2, strip.height() / 2), QColor(Qt::white));
    auto *second = qobject_cast<RQRelationContractCell *>(pickerRow(picker->tableView(), 1));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isMarked());
    EXPECT_TRUE(qobject_cast<RQRelationContractCell *>(pickerRow(picker->tableView(), 0))->isMarked());

    // Searching asks again with the name and marks the first row again.
    ASSERT_TRUE(tapOnWindow(second->selectBtn()));
    EXPECT_EQ(picker->selectIndex(), 1);
    ASSERT_TRUE(tvx::test::tapAndType(picker->searchBar()->searchBar(), QStringLiteral("审计")));
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("name")) == QStringLiteral("审计")
               && picker->dataEntityList()->dataList.size() < 48;
    }));
    EXPECT_EQ(picker->selectIndex(), 0);
    ASSERT_FALSE(picker->dataEntityList()->dataList.isEmpty());
    const RQContractEntity expected = picker->dataEntityList()->dataList.first();
    EXPECT_TRUE(expected.name.contains(QStringLiteral("审计")));

    // A tap on a row shows its details without moving the mark.
    ASSERT_TRUE(tapOnWindow(pickerRow(picker->tableView(), 0), QPoint(200, 30)));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 3; }));
    auto *detail = qobject_cast<RQContractDetailController *>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), QStringLiteral("合同详情"));
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 11);
    EXPECT_EQ(detail->valueAtRow(0), expected.code);
    // A line under the last row, though the rows came with the screen's first load.
    EXPECT_TRUE(qobject_cast<SeparatorLineView *>(detail->tableView()->tableFooterView()));
    navigation()->popViewControllerAnimated(false);
    EXPECT_EQ(picker->selectIndex(), 0);

    ASSERT_TRUE(tapOnWindow(picker->relateButton()));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->ID, expected.ID);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

// A delegate hears of the contract confirmed with "关联", and the picker then closes itself.
TEST_F(LookupPickersTest, ContractPickerTellsItsDelegateAndCloses)
{
    struct Delegate : RQRelationContractControllerDelegate
    {
        QStringList told;
        void relationContractVCSelectContractEntity(const RQContractEntity &contract) override { told << contract.ID; }
    } delegate;
    auto *picker = new RQRelationContractController(pickerField(QStringLiteral("detail_contract")));
    picker->setDelegate(&delegate);
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->dataEntityList() && !picker->dataEntityList()->dataList.isEmpty(); }));
    const QString first = picker->dataEntityList()->dataList.first().ID;
    ASSERT_TRUE(tapOnWindow(picker->relateButton()));
    EXPECT_EQ(delegate.told, QStringList{first});
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST_F(LookupPickersTest, ContractDetailByIdAmountsAndDates)
{
    auto *detail = new RQContractDetailController(QStringLiteral("HT00012"));
    showScreen(detail);
    ASSERT_TRUE(waitUntil([&] { return detail->contractEntity().has_value(); }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("editContractApp")).field(QStringLiteral("contractId")), QStringLiteral("HT00012"));
    EXPECT_EQ(detail->captionAtRow(3), QStringLiteral("合同金额"));
    EXPECT_TRUE(detail->valueAtRow(3).contains(QLatin1Char(',')) || detail->valueAtRow(3).size() < 8);
    EXPECT_EQ(detail->valueAtRow(4).size(), 10);
    // The demo's twelfth contract has no end date yet ("待定"): a dash, not today.
    EXPECT_EQ(detail->valueAtRow(5), QStringLiteral("—"));
    EXPECT_TRUE(qobject_cast<SeparatorLineView *>(detail->tableView()->tableFooterView()));

    RQContractEntity amount;
    amount.amount = QStringLiteral("1234567.5");
    EXPECT_EQ(RQContractDetailController(amount).valueAtRow(3), QStringLiteral("1,234,567.50"));

    auto *missing = new RQContractDetailController(QStringLiteral("NO-SUCH"));
    showScreen(missing);
    ASSERT_TRUE(waitUntil([&] { return missing->warningView() && missing->warningView()->currentLoadingState() != RQWarningView::Loading; }));
    EXPECT_EQ(missing->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(LookupPickersTest, PayPlansOfTheContractInOneListAndTheTappedPlanGoesBack)
{
    RQColumnInfo field = pickerField(QStringLiteral("payment_planecode"));
    field.contractId = QStringLiteral("HT00003");
    auto *picker = new RQRelationPayPlanController(field);
    std::optional<RQRelationPayPlanEntity> chosen;
    picker->setBlock([&](const RQRelationPayPlanEntity &plan) { chosen = plan; });
    showScreen(picker);
    EXPECT_EQ(picker->title(), QStringLiteral("关联付款计划"));
    ASSERT_TRUE(waitUntil([&] { return picker->dataSource().has_value(); }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp"));
    EXPECT_EQ(request.field(QStringLiteral("pageSize")), QStringLiteral("9999"));
    EXPECT_EQ(request.field(QStringLiteral("contractId")), QStringLiteral("HT00003"));
    ASSERT_GE(picker->tableView()->numberOfRowsInSection(0), 2);
    auto *cell = qobject_cast<RQRelationPayPlanCell *>(pickerRow(picker->tableView(), 0));
    ASSERT_TRUE(cell);
    const RQRelationPayPlanEntity first = picker->dataSource()->dataList.first();
    EXPECT_EQ(cell->leftLabel1()->text(), first.code);
    EXPECT_EQ(cell->dateLabel()->text(), first.detailInfo.value(QLatin1String("payment_payDate")).toString());
    ASSERT_TRUE(tapOnWindow(cell));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->ID, first.ID);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));

    RQRelationPayPlanCell bare;
    RQRelationPayPlanEntity plan;
    plan.remainAmount = QStringLiteral("n/a");
    bare.setDataSource(plan);
    EXPECT_EQ(bare.rightLabel2()->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(bare.dateLabel()->text().isEmpty());
    // A row is 111 high with a one-line remark and grows with a longer one.
    plan.remark = QStringLiteral("第1期付款");
    EXPECT_EQ(RQRelationPayPlanCell::height(plan, 375), 111);
    plan.remark = QString(80, QChar(0x6B3E));
    EXPECT_GT(RQRelationPayPlanCell::height(plan, 375), 111);
}

TEST_F(LookupPickersTest, EmptyPayPlanReplyShowsAnEmptyListWithoutNoData)
{
    m_session.backend().scriptReply(QStringLiteral("searchFieldDataApp"), DemoEnvelope::success(QJsonArray()), 1);
    RQColumnInfo field = pickerField(QStringLiteral("payment_planecode"));
    field.contractId = QStringLiteral("HT00003");
    auto *picker = new RQRelationPayPlanController(field);
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->dataSource().has_value(); }));
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0);
    const qint64 state = picker->warningView() ? picker->warningView()->currentLoadingState() : qint64(RQWarningView::Hidden);
    EXPECT_EQ(state, qint64(RQWarningView::Hidden));
}

} // namespace

namespace {

class LookupPayeeTemplateTest : public LookupTestFixture
{
};

TEST_F(LookupPayeeTemplateTest, OneColumnRequestLoadsBothTabsFromTheNamedActions)
{
    std::optional<QJsonObject> chosen;
    SegmentViewController *container = RQSearchPayerViewControllerNew::segmentPayerWithType(
        3, QStringLiteral("qryPaymentInfoReceiveType.ajax"), {{QStringLiteral("billId"), QStringLiteral("B1")}},
        [&](const QJsonObject &payee) { chosen = payee; });
    showScreen(container);
    auto *employees = qobject_cast<RQSearchPayerViewControllerNew *>(container->viewControllers().at(0));
    auto *suppliers = qobject_cast<RQSearchPayerViewControllerNew *>(container->viewControllers().at(1));
    ASSERT_TRUE(employees && suppliers);
    ASSERT_TRUE(waitUntil([&] {
        return employees->dataSource() && employees->dataSource()->dataList.size() == 15 && suppliers->dataSource()
               && suppliers->dataSource()->dataList.size() == 15;
    }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("qryPaymentInfoReceiveType")), 1);
    EXPECT_EQ(employees->payerListURL(), QStringLiteral("qryPayerEmpList.ajax"));
    employees->tableViewDidSelectRowAtIndexPath(employees->tableView(), {0, 0});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_FALSE(chosen->value(QLatin1String("emp_name")).toString().isEmpty());
}

TEST_F(LookupPayeeTemplateTest, ListAddressesOutsideTheGatewayAreNeverAsked)
{
    m_session.backend().scriptReply(QStringLiteral("qryPaymentInfoReceiveType"),
                                    DemoEnvelope::success(QJsonObject{
                                        {QStringLiteral("EMP"), QJsonObject{{QStringLiteral("url"), QStringLiteral("https://elsewhere.example/steal.ajax")}}},
                                        {QStringLiteral("SUPPLIER"), QJsonObject{{QStringLiteral("url"), QStringLiteral("../../x.app")}}}}),
                                    1);
    SegmentViewController *container =
        RQSearchPayerViewControllerNew::segmentPayerWithType(3, QStringLiteral("qryPaymentInfoReceiveType.ajax"), {}, {});
    showScreen(container);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("请求服务器失败, 请重试"); }));
    const int before = m_session.backend().requestCount();
    auto *employees = qobject_cast<RQSearchPayerViewControllerNew *>(container->viewControllers().at(0));
    employees->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshHeader);
    EXPECT_EQ(m_session.backend().requestCount(), before);
    EXPECT_FALSE(employees->dataSource().has_value());
}

} // namespace

TEST(AccountRow, LabelFonts)
{
    RQAccountInfoCell cell;
    for (QLabel *label : {cell.cityLabel(), cell.nameLabel(), cell.accountLabel(), cell.accountNameLabel()})
        EXPECT_DOUBLE_EQ(RQFont::pointsOf(label->font()), RQFont::pointsOf(RQFont::UIFontOfSize(15))) << label->objectName().toStdString();
    EXPECT_DOUBLE_EQ(RQFont::pointsOf(cell.bankBranchLabel()->font()), RQFont::pointsOf(RQFont::UIFontOfSize(14)));
    // A row grows with a bank name that wraps, and the holder's name stays below it.
    EXPECT_EQ(RQAccountInfoCell::cellHeight(QStringLiteral("招商银行"), 375), RQAccountInfoCell::kRowHeight);
    const QString longBranch = QStringLiteral("中国工商银行股份有限公司武汉经济技术开发区沌口支行营业部第二分理处对公业务柜台");
    const double tall = RQAccountInfoCell::cellHeight(longBranch, 375);
    EXPECT_GT(tall, RQAccountInfoCell::kRowHeight);
    cell.bankBranchLabel()->setText(longBranch);
    cell.resize(375, int(tall));
    cell.show();
    EXPECT_GT(cell.accountNameLabel()->geometry().top(), cell.bankBranchLabel()->geometry().top() + 18);
    EXPECT_LE(cell.accountNameLabel()->geometry().bottom(), int(tall));
}
