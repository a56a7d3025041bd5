#include "LookupTestFixture.h"
#include "SeparatorLineView.h"

#include "InvoiceInfoPageApp.h"
#include "RQBillMultiArea.h"
#include "RQLookupScreens.h"
#include "RQRelationCell.h"
#include "RQRelationEntryCell.h"
#include "RQRelationEntryController.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

RQColumnInfoRef relationPickerField(const QString &column, const QString &label, const QString &value = QString())
{
    auto field = std::make_shared<RQColumnInfo>();
    field->dbColumn = column;
    field->fieldName = label;
    field->isShow = QStringLiteral("000");
    if (!value.isEmpty())
        field->upDateRightDataWithObj(value, true);
    return field;
}

RQBillSingleAreaRef relationPickerDetail(qint64 number, const QString &orderType, const QString &typeName, const QString &cost,
                                         const QString &amount)
{
    RQAreaRightInfo rights;
    rights.areaCode = QStringLiteral("detail");
    RQBillSingleAreaRef row = RQBillSingleArea::initWithInfo(rights);
    row->number = number;
    RQColumnInfoRef costType = relationPickerField(QStringLiteral("detail_costType"), QStringLiteral("费用类型"), cost);
    costType->refChilds = QJsonArray{QStringLiteral("share_subject")};
    row->addColumnInfosFromArray({costType,
                                  relationPickerField(QStringLiteral("detail_reason"), QStringLiteral("事由"),
                                                      QStringLiteral("北京出差期间与客户的工作餐及往返机场的交通")),
                                  relationPickerField(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("金额"), amount),
                                  relationPickerField(QStringLiteral("detail_invoicecode"), QStringLiteral("发票代码"), QStringLiteral("1100182130")),
                                  relationPickerField(QStringLiteral("detail_taxRate"), QStringLiteral("税率"), QStringLiteral("6")),
                                  relationPickerField(QStringLiteral("detail_isdeductible"), QStringLiteral("是否抵扣"), QStringLiteral("1"))});
    row->info.insert(QStringLiteral("detail_orderType"), orderType);
    if (!typeName.isEmpty())
        row->info.insert(QStringLiteral("detail_detailtype"), typeName);
    return row;
}

class RelationEntryPickerTest : public LookupTestFixture
{
protected:
    void SetUp() override
    {
        LookupTestFixture::SetUp();
        m_details.areaType = RQAreaCommonInfo::AreaTypeDetail;
        m_details.multiAreaArray() = {
            relationPickerDetail(1, QStringLiteral("P"), QStringLiteral("借款核销"), QStringLiteral("C0@借款"), QStringLiteral("500.00")),
            relationPickerDetail(2, QStringLiteral("Y"), QStringLiteral("差旅餐费"), QStringLiteral("C1@餐费"), QStringLiteral("120.50")),
            relationPickerDetail(3, QStringLiteral("Z"), QString(), QStringLiteral("C2@交通费"), QStringLiteral("1234567.50")),
            relationPickerDetail(4, QString(), QStringLiteral("住宿"), QStringLiteral("C3@住宿费"), QStringLiteral("880.00")),
        };
        RQAreaRightInfo rights;
        rights.areaCode = QStringLiteral("share");
        m_share = RQBillSingleArea::initWithInfo(rights);
        m_share->addColumnInfosFromArray({relationPickerField(QStringLiteral("detail_detailNo"), QStringLiteral("关联明细")),
                                          relationPickerField(QStringLiteral("share_subject"), QStringLiteral("分摊科目"), QStringLiteral("S1@办公费")),
                                          relationPickerField(QStringLiteral("share_originalCurrency"), QStringLiteral("分摊金额"), QStringLiteral("60.00"))});
        m_share->addRelatedArea(m_details.multiAreaArray().at(1));
        RQLookupScreens::registerScreens();
    }

    // Opens the picker through the registry as the bill screen does; with `editable` the block
    // links the chosen row to the share row.
    RQRelationEntryController *openPicker(bool editable)
    {
        QVariantMap arguments{{QStringLiteral("dataSource"), QVariant::fromValue(m_details.areasOfCanRelated())},
                              {QStringLiteral("relatedAreas"), QVariant::fromValue(m_share->relatedAreas())}};
        if (editable) {
            RQBillSingleAreaRef share = m_share;
            int *blocks = &m_blocks;
            RQRelationEntryController::Block block = [share, blocks](const RQBillSingleAreaRef &chosen) {
                share->addRelatedArea(chosen, [blocks] { ++*blocks; });
            };
            arguments.insert(QStringLiteral("block"), QVariant::fromValue(block));
        }
        auto *picker = qobject_cast<RQRelationEntryController *>(RQScreenRegistry::makeScreen(RQLookupScreens::kRelationEntries, arguments));
        if (picker)
            showScreen(picker);
        return picker;
    }

    static RQRelationEntryCell *pickerCell(RQRelationEntryController *picker, int row)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        picker->tableView()->scrollRectToVisible(picker->tableView()->rectForRowAtIndexPath({0, row}));
        return qobject_cast<RQRelationEntryCell *>(picker->tableView()->cellForRowAtIndexPath({0, row}));
    }

    static QStringList texts(const QList<QLabel *> &labels)
    {
        QStringList all;
        for (const QLabel *label : labels)
            all.append(label->text());
        return all;
    }

    RQBillMultiArea m_details;
    RQBillSingleAreaRef m_share;
    int m_blocks = 0;
};

TEST_F(RelationEntryPickerTest, OffersLinkableRowsWithTheirFieldsAndMarksTheLinkedOne)
{
    RQRelationEntryController *picker = openPicker(true);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), QStringLiteral("关联明细区条目"));
    // The "P" row is not offered; "Y", "Z" and the empty type are.
    ASSERT_EQ(picker->tableView()->numberOfRowsInSection(0), 3);
    // A line under the last row, though the rows came before the screen was shown.
    auto *underLast = qobject_cast<SeparatorLineView *>(picker->tableView()->tableFooterView());
    ASSERT_TRUE(underLast);
    EXPECT_TRUE(underLast->isVisibleTo(picker));
    EXPECT_EQ(underLast->geometry().top(), picker->tableView()->rectForRowAtIndexPath({0, 2}).bottom() + 1);

    RQRelationEntryCell *linked = pickerCell(picker, 0);
    ASSERT_TRUE(linked);
    ASSERT_TRUE(linked->accessoryView());
    EXPECT_EQ(linked->accessoryView()->objectName(), QStringLiteral("checkmark"));
    EXPECT_EQ(texts(linked->nameLabels()), (QStringList{QStringLiteral("费用类型"), QStringLiteral("事由"), QStringLiteral("金额")}));
    EXPECT_EQ(texts(linked->valueLabels()), (QStringList{QStringLiteral("餐费"), QStringLiteral("北京出差期间与客户的工作餐及往返机场的交通"),
                                                       QStringLiteral("120.50")}));
    RQRelationEntryCell *free = pickerCell(picker, 1);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->accessoryView(), nullptr);

    // The long reason wraps, so the row is taller than three single lines.
    const double rowHeight = picker->tableViewHeightForRowAtIndexPath(picker->tableView(), {0, 0});
    EXPECT_EQ(rowHeight, linked->height());
    RQRelationEntryCell oneLine;
    RQBillSingleArea shortRow;
    shortRow.addColumnInfosFromArray({relationPickerField(QStringLiteral("detail_costType"), QStringLiteral("费用类型"), QStringLiteral("餐费"))});
    oneLine.setDataSource(shortRow);
    EXPECT_GT(rowHeight, 3 * (oneLine.height() - 10) + 10);

    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-relation-entries.png"));
}

TEST_F(RelationEntryPickerTest, TappingARowRelinksTheShareRowAndCloses)
{
    RQRelationEntryController *picker = openPicker(true);
    ASSERT_TRUE(picker);
    const RQBillSingleAreaRef earlier = m_details.multiAreaArray().at(1);
    const RQBillSingleAreaRef chosen = m_details.multiAreaArray().at(2);

    // The linked row again: nothing changes, though the picker still closes.
    RQRelationEntryCell *same = pickerCell(picker, 0);
    ASSERT_TRUE(same);
    ASSERT_TRUE(tapOnWindow(same));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    EXPECT_EQ(m_blocks, 0);
    EXPECT_EQ(m_share->searchColumnInfoWithKey(QStringLiteral("share_subject"))->rightData.name, QStringLiteral("办公费"));

    picker = openPicker(true);
    ASSERT_TRUE(picker);
    RQRelationEntryCell *cell = pickerCell(picker, 1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapOnWindow(cell));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    EXPECT_EQ(m_blocks, 1);
    EXPECT_EQ(m_share->relatedAreas(), RQBillSingleAreaList{chosen});
    EXPECT_TRUE(chosen->isRelatedToArea(m_share.get()));
    EXPECT_FALSE(earlier->isRelatedToArea(m_share.get()));
    EXPECT_EQ(m_share->relatedNumber, 3);
    // The chosen row has no detail type name.
    EXPECT_EQ(m_share->searchColumnInfoWithKey(QStringLiteral("detail_detailNo"))->rightData.name, QStringLiteral("已关联"));
    EXPECT_TRUE(m_share->searchColumnInfoWithKey(QStringLiteral("share_subject"))->rightData.name.isEmpty());
}

TEST_F(RelationEntryPickerTest, WithoutABlockThePickerIsReadOnly)
{
    RQRelationEntryController *picker = openPicker(false);
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->hasBlock());
    RQRelationEntryCell *cell = pickerCell(picker, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapOnWindow(cell));
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation()->topViewController(), picker);
    EXPECT_EQ(m_share->relatedAreas(), RQBillSingleAreaList{m_details.multiAreaArray().at(1)});
}

TEST(RelationEntryCell, InvoiceFieldsNeverShow)
{
    RQBillSingleArea row;
    for (const QString &column : RQBillSingleArea::localInvoiceFields())
        row.addColumnInfosFromArray({relationPickerField(column, column + QStringLiteral("标签"), QStringLiteral("1"))});
    row.addColumnInfosFromArray({relationPickerField(QStringLiteral("detail_costType"), QStringLiteral("费用类型"), QStringLiteral("餐费"))});
    RQRelationEntryCell cell;
    cell.setDataSource(row);
    ASSERT_EQ(cell.nameLabels().size(), 1);
    EXPECT_EQ(cell.nameLabels().first()->text(), QStringLiteral("费用类型"));

    RQRelationEntryCell empty;
    empty.setDataSource(RQBillSingleArea());
    EXPECT_EQ(empty.height(), 10);
    // Laying out again replaces the labels rather than piling them up.
    cell.setDataSource(row);
    EXPECT_EQ(cell.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
}

TEST(RelationInvoiceCell, ShowsTheLineNameAndRateAsSent)
{
    const struct { const char *name; const char *rate; } rows[] = {{"餐饮服务", "6"}, {"住宿服务", "免税"}, {"", ""}, {"<b>咨询</b>", "13"}};
    for (const auto &row : rows) {
        InvoiceInfoPageApp line;
        line.detail_name = QString::fromUtf8(row.name);
        line.tax_rate_value = QString::fromUtf8(row.rate);
        RQRelationCell cell;
        cell.setInvoiceEntity(line);
        EXPECT_EQ(cell.leftLabel()->text(), QString::fromUtf8(row.name));
        EXPECT_EQ(cell.rightLabel()->text(), QString::fromUtf8(row.rate));
        EXPECT_EQ(cell.leftLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(cell.invoiceEntity().detail_name, QString::fromUtf8(row.name));
    }
}

} // namespace
