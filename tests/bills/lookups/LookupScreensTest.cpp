#include "BaseTableViewCell.h"
#include "DemoEnvelope.h"
#include "LookupTestFixture.h"
#include "RQBaseButton.h"
#include "RQRelatedHeaderView.h"
#include "RQRelatedInvoiceCell.h"
#include "RQBillTailLabelCell.h"
#include "RQRelatedReceiptCell.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "RQSearchFieldDataViewController.h"
#include "RQSearchOtherViewController.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

class LookupScreensTest : public LookupTestFixture
{
protected:
    static RQColumnInfo screenField(const QString &column, const QString &title)
    {
        RQColumnInfo info;
        info.dbColumn = column;
        info.fieldName = title;
        info.billId = QStringLiteral("B-88");
        return info;
    }

    // A reloaded list lets its old headers go with deleteLater, which the test's own waiting
    // does not run; the application's loop does at once.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The row's widget, scrolled into sight.
    static BaseTableViewCell *rowOf(RQTableView *table, int section, int row)
    {
        settle();
        const RQIndexPath path{section, row};
        table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
        return table->cellForRowAtIndexPath(path);
    }

    static RQRelatedHeaderView *headerOf(BaseViewController *screen, int section)
    {
        settle();
        return screen->findChild<RQRelatedHeaderView *>(QStringLiteral("relatedHeader%1").arg(section));
    }
};

TEST_F(LookupScreensTest, TaxRatesShowWithPercentAndTheTappedValueGoesBackAsSent)
{
    auto *lookup = new RQSearchOtherViewController(screenField(QStringLiteral("detail_taxRate"), QStringLiteral("税率")));
    lookup->setTitle(QStringLiteral("税率"));
    std::optional<RQSearchFieldOther> chosen;
    lookup->setBlock([&](const RQSearchFieldOther &value) { chosen = value; });
    showScreen(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource() && lookup->tableView()->numberOfRowsInSection(0) == 7; }));
    const QStringList expected{QStringLiteral("0%"), QStringLiteral("1%"), QStringLiteral("3%"), QStringLiteral("5%"),
                               QStringLiteral("6%"), QStringLiteral("9%"), QStringLiteral("13%")};
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(rowOf(lookup->tableView(), 0, row)->textLabel()->text(), expected.at(row)) << row;

    QPointer<RQSearchOtherViewController> alive(lookup);
    ASSERT_TRUE(tapOnWindow(rowOf(lookup->tableView(), 0, 6)));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, QStringLiteral("13"));
    EXPECT_EQ(chosen->ID, QStringLiteral("tax6"));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST_F(LookupScreensTest, ValueLookupShowsTheFirstPageOnlyAndBackHandsNothing)
{
    auto *lookup = new RQSearchOtherViewController(screenField(QStringLiteral("detail_project"), QStringLiteral("项目")));
    lookup->setTitle(QStringLiteral("项目"));
    bool called = false;
    lookup->setBlock([&](const RQSearchFieldOther &) { called = true; });
    showScreen(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource().has_value(); }));
    EXPECT_EQ(lookup->tableView()->numberOfRowsInSection(0), 15);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("searchFieldDataApp")), 1);
    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-value.png"));

    ASSERT_TRUE(tapOnWindow(lookup->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    EXPECT_FALSE(called);
}

TEST_F(LookupScreensTest, EmptyAndFailedRepliesShowNoData)
{
    for (const QJsonObject &envelope : {DemoEnvelope::success(QJsonArray()),
                                        DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("查询失败"))}) {
        m_session.backend().scriptReply(QStringLiteral("searchFieldDataApp"), envelope, 1);
        auto *lookup = new RQSearchOtherViewController(screenField(QStringLiteral("detail_dept"), QStringLiteral("部门")));
        showScreen(lookup);
        ASSERT_TRUE(waitUntil([&] {
            return lookup->warningView() && lookup->warningView()->currentLoadingState() == RQWarningView::NoData;
        }));
        EXPECT_EQ(lookup->tableView()->numberOfRowsInSection(0), 0);
    }
}

TEST_F(LookupScreensTest, DetailModeOpensABillOnceAndHandsBackTheTappedLine)
{
    auto *lookup = new RQSearchFieldDataViewController(screenField(QStringLiteral("detail_dzno"), QStringLiteral("关联申请单")));
    std::optional<QJsonObject> chosen;
    lookup->setDetailBlock([&](const QJsonObject &ref) { chosen = ref; });
    showScreen(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource() && lookup->dataSource()->dataList.size() == 15; }));
    RQRelatedHeaderView *header = headerOf(lookup, 0);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->tailImageView()->isVisibleTo(header));
    // The first demo bill's amount, as the server wrote it.
    EXPECT_EQ(header->tailBottomLabel()->text(), QStringLiteral("1234567.50"));
    EXPECT_EQ(header->height(), 65);

    ASSERT_TRUE(tapOnWindow(header, QPoint(header->width() - 20, 40)));
    ASSERT_TRUE(waitUntil([&] { return lookup->tableView()->numberOfRowsInSection(0) > 0; }));
    const int lines = lookup->tableView()->numberOfRowsInSection(0);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBillDetailListApp")), 1);
    // Closing and opening again asks nothing more.
    header = headerOf(lookup, 0);
    ASSERT_TRUE(tapOnWindow(header, QPoint(header->width() - 20, 40)));
    ASSERT_TRUE(waitUntil([&] { return lookup->tableView()->numberOfRowsInSection(0) == 0; }));
    header = headerOf(lookup, 0);
    ASSERT_TRUE(tapOnWindow(header, QPoint(header->width() - 20, 40)));
    ASSERT_TRUE(waitUntil([&] { return lookup->tableView()->numberOfRowsInSection(0) == lines; }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBillDetailListApp")), 1);

    auto *line = qobject_cast<RQRelatedReceiptCell *>(rowOf(lookup->tableView(), 0, 0));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->headLabels().size(), 5);
    EXPECT_EQ(line->headLabels().first()->text(), QStringLiteral("费用类型"));
    // Numbers as amounts, texts as sent.
    EXPECT_TRUE(line->tailLabels().at(2)->text().contains(QLatin1Char('.')));
    const QString firstBill = lookup->dataSource()->dataList.first().billNo;
    ASSERT_TRUE(tapOnWindow(line));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->value(QLatin1String("detail_dzno")).toString(), firstBill);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

// A bill whose lines came with the list opens on them without asking; one without asks once.
TEST_F(LookupScreensTest, LinesThatCameWithTheListOpenWithoutAsking)
{
    const QJsonArray head{QJsonObject{{"fieldName", "费用类型"}, {"fieldId", "detail_type"}}};
    const QJsonObject line{{"sourceInfo", QJsonObject{{"detail_type", "住宿费"}}}, {"refDetailInfo", QJsonObject{{"detail_dzno", "JK9000001"}}}};
    const QJsonArray bills{QJsonObject{{"id", "B1"}, {"billNo", "JK9000001"}, {"detailHead", head}, {"detailInfo", QJsonArray{line}}},
                           QJsonObject{{"id", "B2"}, {"billNo", "JK9000002"}}};
    m_session.backend().scriptReply(QStringLiteral("searchFieldDataApp"),
                                    DemoEnvelope::success(QJsonObject{{"total", 2}, {"data", bills}}), 1);
    auto *lookup = new RQSearchFieldDataViewController(screenField(QStringLiteral("rever_advanceBillNo"), QStringLiteral("借款单号")));
    std::optional<QJsonObject> chosen;
    lookup->setDetailBlock([&](const QJsonObject &ref) { chosen = ref; });
    showScreen(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource() && lookup->dataSource()->dataList.size() == 2; }));
    RQRelatedHeaderView *header = headerOf(lookup, 0);
    ASSERT_TRUE(header);
    ASSERT_TRUE(tapOnWindow(header, QPoint(header->width() - 20, 40)));
    ASSERT_TRUE(waitUntil([&] { return lookup->tableView()->numberOfRowsInSection(0) == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBillDetailListApp")), 0);
    auto *shown = qobject_cast<RQRelatedReceiptCell *>(rowOf(lookup->tableView(), 0, 0));
    ASSERT_TRUE(shown);
    ASSERT_FALSE(shown->tailLabels().isEmpty());
    EXPECT_EQ(shown->tailLabels().first()->text(), QStringLiteral("住宿费"));

    // The second came without lines: its header asks for them.
    header = headerOf(lookup, 1);
    ASSERT_TRUE(header);
    ASSERT_TRUE(tapOnWindow(header, QPoint(header->width() - 20, 40)));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryBillDetailListApp")) == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryBillDetailListApp")).field(QStringLiteral("billNo")),
              QStringLiteral("JK9000002"));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shown = qobject_cast<RQRelatedReceiptCell *>(rowOf(lookup->tableView(), 0, 0));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(tapOnWindow(shown));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->value(QLatin1String("detail_dzno")).toString(), QStringLiteral("JK9000001"));
}

TEST_F(LookupScreensTest, BillModeHandsBackTheBillAndBillNumbersOpenTheirBill)
{
    QVariantMap opened;
    QString openedName;
    for (const QString &name : {RQScreenRegistry::kBill, RQScreenRegistry::kBillReimbursement, RQScreenRegistry::kTripPlan}) {
        RQScreenRegistry::registerScreen(name, tvx::test::standInArguments(name),
                                         [&, name](const QVariantMap &arguments) -> BaseViewController * {
            opened = arguments;
            openedName = name;
            return new BaseViewController();
        });
    }
    auto *lookup = new RQSearchFieldDataViewController(screenField(QStringLiteral("main_requestBillNo"), QStringLiteral("关联单据")));
    lookup->setIsShowCell(false);
    std::optional<RQAssociateReceipt> chosen;
    lookup->setBillBlock([&](const RQAssociateReceipt &bill) { chosen = bill; });
    showScreen(lookup);
    ASSERT_TRUE(waitUntil([&] { return lookup->dataSource() && !lookup->dataSource()->dataList.isEmpty(); }));
    EXPECT_FALSE(headerOf(lookup, 0)->tailImageView()->isVisibleTo(headerOf(lookup, 0)));

    // Bill 1 of the demo data is a trip plan's, bill 2 is not.
    ASSERT_TRUE(tapOnWindow(headerOf(lookup, 0)->headTopButton()));
    ASSERT_TRUE(waitUntil([&] { return openedName == RQScreenRegistry::kTripPlan; }));
    EXPECT_EQ(opened.value(QStringLiteral("billNumber")).toString(), lookup->dataSource()->dataList.at(0).billNo);
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(tapOnWindow(headerOf(lookup, 1)->headTopButton()));
    // Any other bill opens on the field-list bill screen, by its number and its record id.
    ASSERT_TRUE(waitUntil([&] { return openedName == RQScreenRegistry::kBillReimbursement; }));
    EXPECT_EQ(opened.value(QStringLiteral("billNumber")).toString(), lookup->dataSource()->dataList.at(1).billNo);
    EXPECT_EQ(opened.value(QStringLiteral("billId")).toString(), lookup->dataSource()->dataList.at(1).ID);
    navigation()->popViewControllerAnimated(false);
    EXPECT_FALSE(chosen.has_value());

    RQRelatedHeaderView *second = headerOf(lookup, 1);
    ASSERT_TRUE(tapOnWindow(second, QPoint(second->width() - 20, 40)));
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    EXPECT_EQ(chosen->billNo, QStringLiteral("SQ202600002"));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBillDetailListApp")), 0);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST(RelatedRows, HeightsAndHeaderRows)
{
    EXPECT_EQ(RQRelatedReceiptCell::cellHeightWithArray(QJsonArray(), QJsonObject()), 10);
    const QJsonArray heads = tvx::test::parseJson(R"([{"fieldName":"金额","fieldId":"a"},{"fieldName":"说明","fieldId":"b"}])").toArray();
    const QJsonObject row{{QStringLiteral("a"), 12.5}, {QStringLiteral("b"), QStringLiteral("出差")}};
    EXPECT_EQ(RQRelatedReceiptCell::cellHeightWithArray(heads, row),
              10 + RQBillTailLabelCell::cellHeightWithHeadText(QStringLiteral("金额"), QStringLiteral("12.50"))
                  + RQBillTailLabelCell::cellHeightWithHeadText(QStringLiteral("说明"), QStringLiteral("出差")));
    // Each field line is a bill's two-label row: the name wraps in 90 points, the value in the
    // screen less 130, an empty text counts nothing.
    const struct { const char *name; const char *value; } lines[] = {
        {"一二三四五六七", "x"},
        {"", ""},
        {"说明", "华南大区运营管理中心客户服务与质量保障部华南大区运营管理中心客户服务与质量保障部"},
        {"", "出差"},
    };
    for (const auto &line : lines) {
        const QJsonArray one{QJsonObject{{"fieldName", QString::fromUtf8(line.name)}, {"fieldId", "v"}}};
        const QJsonObject values = *line.value ? QJsonObject{{"v", QString::fromUtf8(line.value)}} : QJsonObject();
        EXPECT_EQ(RQRelatedReceiptCell::cellHeightWithArray(one, values),
                  10 + RQBillTailLabelCell::cellHeightWithHeadText(QString::fromUtf8(line.name), QString::fromUtf8(line.value)))
            << line.name;
    }
    EXPECT_EQ(RQRelatedReceiptCell::cellHeightWithArray(QJsonArray{QJsonObject{{"fieldName", ""}, {"fieldId", "b"}}}, QJsonObject()), 20);
    EXPECT_GT(RQRelatedReceiptCell::cellHeightWithArray(QJsonArray{QJsonObject{{"fieldName", "一二三四五六七"}, {"fieldId", "a"}}},
                                                        QJsonObject{{"a", "x"}}),
              RQRelatedReceiptCell::cellHeightWithArray(QJsonArray{QJsonObject{{"fieldName", "一二三四五"}, {"fieldId", "a"}}},
                                                        QJsonObject{{"a", "x"}}))
        << "seven characters wrap in 90 points";

    RQRelatedHeaderView header;
    header.setDataDict(tvx::test::parseJson(R"({"main_billNo":"BX1","main_reqUser_label":"张三","seller_name":"某某公司",
        "main_originalCurrencySum":1234567.5,"open":1})").toObject());
    EXPECT_EQ(header.headTopButton()->currentTitle(), QStringLiteral("BX1"));
    EXPECT_EQ(header.headBottomLabel()->text(), QStringLiteral("某某公司"));
    EXPECT_EQ(header.tailBottomLabel()->text(), QStringLiteral("1234567.50"));
    EXPECT_EQ(header.tailImageView()->imageName(), QStringLiteral("arrow_down_blue"));
}

} // namespace

namespace {

TEST(RelatedInvoiceAmount, DecimalEntriesCappedAtTheBalance)
{
    const struct { const char *entry; const char *balance; bool taken; const char *kept; } rows[] = {
        {"120.5", "300.00", true, "120.5"},     {"300.00", "300.00", true, "300.00"},
        {"300.01", "300.00", true, "300.00"},   {"0.1", "0.10", true, "0.1"},
        {"12.", "300", true, "12."},             {"-5", "300", false, ""},
        {"abc", "300", false, ""},               {"1.234", "300", false, ""},
        {"1,000", "5000", false, ""},            {"50", "", true, ""},
        {"0", "", true, "0"},                    {"", "300", true, ""},
        {"21.00.", "300", false, ""},            {"1..", "300", false, ""},
        {"2.5.", "300", false, ""},
    };
    for (const auto &row : rows) {
        const auto accepted = RQRelatedInvoiceCell::acceptedAmount(QString::fromLatin1(row.entry), QString::fromLatin1(row.balance));
        EXPECT_EQ(accepted.has_value(), row.taken) << row.entry << " / " << row.balance;
        if (accepted) {
            EXPECT_EQ(*accepted, QString::fromLatin1(row.kept)) << row.entry << " / " << row.balance;
        }
    }

    RQRelatedInvoiceCell cell;
    const QJsonArray codeForm = tvx::test::parseJson(R"([{"LABEL":"发票号码","CODE":"num"},{"LABEL":"金额","CODE":"amt"}])").toArray();
    const QJsonArray idForm = tvx::test::parseJson(R"([{"fieldName":"发票号码","fieldId":"num"},{"fieldName":"金额","fieldId":"amt"}])").toArray();
    const QJsonObject line{{QStringLiteral("num"), QStringLiteral("04400001")}, {QStringLiteral("amt"), 1234.5},
                           {QStringLiteral("balance_amount"), QStringLiteral("800.00")}};
    cell.setHeadArray(codeForm, line);
    EXPECT_EQ(cell.fieldId(), QStringLiteral("CODE"));
    EXPECT_EQ(cell.tailLabels().at(1)->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(RQRelatedInvoiceCell::cellHeightWithArray(codeForm, line), RQRelatedInvoiceCell::cellHeightWithArray(idForm, line));
    cell.setIsShowInvoiceAmount(true);
    EXPECT_TRUE(cell.changeAmountText(QStringLiteral("900")));
    EXPECT_EQ(cell.tailDictionary().value(QLatin1String("detail_originalCurrencySum")).toString(), QStringLiteral("800.00"));
    EXPECT_FALSE(cell.changeAmountText(QStringLiteral("-1")));
    EXPECT_EQ(cell.tailDictionary().value(QLatin1String("detail_originalCurrencySum")).toString(), QStringLiteral("800.00"));

    // A refused keystroke puts back the amount held, also one that came as a number.
    RQRelatedInvoiceCell numeric;
    numeric.setHeadArray(codeForm, QJsonObject{{QStringLiteral("num"), QStringLiteral("04400002")},
                                               {QStringLiteral("detail_originalCurrencySum"), 21.5},
                                               {QStringLiteral("balance_amount"), QStringLiteral("800.00")}});
    numeric.setIsShowInvoiceAmount(true);
    QLineEdit *field = numeric.amountField();
    ASSERT_EQ(field->text(), QStringLiteral("21.5"));
    field->setText(QStringLiteral("21.5."));
    emit field->textEdited(field->text());
    EXPECT_EQ(field->text(), QStringLiteral("21.5"));
}

} // namespace
