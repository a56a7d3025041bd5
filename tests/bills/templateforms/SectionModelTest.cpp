/*
 * Checks how a receipt's area lists turn into table sections, and how cells and headers draw those
 * sections. A test builds a receipt from a template, picks one list by area type and wraps it in a
 * section model, whose row edits are expected to show up in the list itself. Rows, their linked
 * write-offs or shares and the view models are reached through shared pointers, so a change made
 * on one side is read back on the other. Removing a linked row goes through a confirmer installed
 * on the class, which each such test replaces with its own.
 */
#include "BillTestFixture.h"
#include "TestSupport.h"

#include "BaseSectionModel.h"
#include "BaseTabelViewHeaderFooterView.h"
#include "RQColor.h"
#include "RQImage.h"
#include "RQSwitchControl.h"
#include "RQAreaTableViewCell.h"
#include "RQBillAmountCell.h"
#include "RQAreaViewModel.h"
#include "RQBillButtonCell.h"
#include "RQCertificationCell.h"
#include "RQDetailAreaEntity.h"
#include "RQPaymentAreaEntity.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the first list of the given area type, or a null reference when the receipt has none.
// The callers use the result unchecked, so the template they load must contain that area.
RQAreasRef sectionTestList(const RQReceiptEntity &receipt, qint64 type)
{
    for (const RQAreasRef &list : receipt.conversionTemplateDatas()) {
        if (list->areaType() == type)
            return list;
    }
    return {};
}

// The footer is the gap under a row: 15 between rows and 0 under the last one, so two rows give
// {15, 0}. The cast is unchecked and fits area sections only, whose models are RQAreaViewModel.
QList<double> sectionFooters(const BaseSectionModel &section)
{
    QList<double> footers;
    for (const auto &model : section.cellArray)
        footers.append(std::static_pointer_cast<RQAreaViewModel>(model)->footerHeight);
    return footers;
}

// Makes three payments numbered 1 to 3 with amounts 100, 200 and 300, plus one write-off for each.
// rever_connNo repeats the payment's number, and that match is what links a write-off to its row.
QJsonObject threePaymentsData()
{
    QJsonArray payments;
    QJsonArray revers;
    for (int i = 1; i <= 3; ++i) {
        payments.append(QJsonObject{{QStringLiteral("payment_no"), QString::number(i)},
                                    {QStringLiteral("payment_payableAmount"), QString::number(100 * i)}});
        revers.append(QJsonObject{{QStringLiteral("rever_connNo"), QJsonObject{{QStringLiteral("LABEL"), QString::number(i)}}},
                                  {QStringLiteral("rever_originalCurrency"), QStringLiteral("10")}});
    }
    return QJsonObject{{QStringLiteral("payment"), payments}, {QStringLiteral("rever"), revers}};
}

} // namespace

// Removing row 2 of 3 must move row 3 to number 2 and carry its write-off along, because the two
// are linked by that number alone; a stale 3 would point to a payment that no longer exists.
TEST_F(BillTest, RemovingAMiddleRowRenumbersRowsAndTheirWriteOffs)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"), threePaymentsData());
    const RQAreasRef payments = sectionTestList(receipt, BaseAreaEntity::AreaPayment);
    auto section = BaseSectionModel::areaSectionModelWithAreasEntity(payments);
    ASSERT_EQ(section->cellArray.size(), 3);
    EXPECT_EQ(section->headerTitle, "支付信息");
    // Keeps a pointer to the third row before the removal, so the test can show that the same
    // object moved up and wasn't rebuilt.
    const auto third = std::dynamic_pointer_cast<RQPaymentAreaEntity>(payments->areas.at(2));
    ASSERT_TRUE(third && third->reverEntity);

    // A row linked to write-offs is removed only once the user confirms.
    QString asked;
    // Answers yes at once, so the removal is complete when removeModelAtIndex returns and the
    // results can be checked without waiting.
    BaseSectionModel::installConfirmer([&asked](const QString &title, const QString &message, std::function<void()> confirmed) {
        asked = title + QLatin1Char('|') + message;
        confirmed();
    });
    int removed = 0;
    // The index counts from zero, so 1 is the row numbered 2. The callback runs once, after the
    // confirmation.
    section->removeModelAtIndex(1, [&removed] { ++removed; });
    EXPECT_EQ(asked, "提示|该明细关联了冲销数据，是否确认删除");
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(payments->areas.size(), 2);
    EXPECT_EQ(payments->areas.at(1), third);
    EXPECT_EQ(third->current_area_no(), "2");
    EXPECT_EQ(third->reverEntity->areas.first()->labelOf(QStringLiteral("rever_connNo")), "2");
    // The moved row is now the last one and loses its gap, so footers have to be worked out again
    // after a removal.
    EXPECT_EQ(sectionFooters(*section), (QList<double>{15, 0}));
}

// The new row goes right after the given index, gets the next number and is a separate object, so
// editing it leaves the source row alone.
TEST_F(BillTest, AddingAfterTheLastRowCopiesItAsANewRow)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef details = sectionTestList(receipt, BaseAreaEntity::AreaDetail);
    auto section = BaseSectionModel::areaSectionModelWithAreasEntity(details);
    // Marks the source row as edited, so that "add" on the new row proves the operation is set
    // afresh and not copied along.
    details->areas.first()->setLabel(QStringLiteral("detail_operation"), QStringLiteral("edit"));
    section->insertModelAfterAtIndex(0);
    ASSERT_EQ(section->cellArray.size(), 2);
    EXPECT_EQ(section->cellArray.at(1)->cellType, BaseViewModel::CellArea);
    EXPECT_EQ(sectionFooters(*section), (QList<double>{15, 0}));
    EXPECT_EQ(details->areas.at(1)->labelOf(QStringLiteral("detail_operation")), "add");
    EXPECT_EQ(details->areas.at(1)->current_area_no(), "2");
    EXPECT_NE(details->areas.at(0), details->areas.at(1));
}

// A section keeps at least one row here: removing the only one empties its fields and drops its
// share data, while the row stays in place with number 1. The question therefore speaks of
// clearing (清除), not deleting (删除).
TEST_F(BillTest, RemovingTheOnlyLinkedRowAsksToClearAndKeepsTheRow)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef details = sectionTestList(receipt, BaseAreaEntity::AreaDetail);
    auto section = BaseSectionModel::areaSectionModelWithAreasEntity(details);
    auto detail = std::dynamic_pointer_cast<RQDetailAreaEntity>(details->areas.first());
    // Attaches share data to the row, which is what makes the removal ask first.
    detail->shareEntity = details->copySharesEntityWithIndexPath(0);
    detail->setLabel(QStringLiteral("detail_city"), QStringLiteral("杭州"));
    QString asked;
    std::function<void()> pending;
    // Holds the confirmation back instead of running it, so the test can look at the row between
    // the question and the answer.
    BaseSectionModel::installConfirmer([&](const QString &, const QString &message, std::function<void()> confirmed) {
        asked = message;
        pending = confirmed;
    });
    section->removeModelAtIndex(0);
    EXPECT_EQ(asked, "该明细关联了分摊数据，是否确认清除");
    // The city is still there: nothing may change until the user agrees.
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_city")), "杭州");
    pending();
    EXPECT_EQ(section->cellArray.size(), 1);
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_city")), "");
    EXPECT_EQ(detail->current_area_no(), "1");
    EXPECT_FALSE(detail->shareEntity);
    EXPECT_FALSE(section->cellArray.first().get() == nullptr);
}

// The lines under a row follow from its rights and data. With detail and share both not editable
// there is no share button, no adding and no extra line; further lines then appear in a fixed
// order: invoice toggle, buttons, over-standard mark.
TEST_F(BillTest, ExtraRowsFollowTheRowsRights)
{
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    // The rights are taken away on the template before the lists are made from it, as the rows get
    // them from there.
    for (BaseAreaEntity &area : receipt.TEMPLATE) {
        if (area.areaCode == QLatin1String("share"))
            area.isEdit = false;
        if (area.areaCode == QLatin1String("detail"))
            area.isEdit = false;
    }
    const RQAreasRef details = sectionTestList(receipt, BaseAreaEntity::AreaDetail);
    auto section = BaseSectionModel::areaSectionModelWithAreasEntity(details);
    auto model = std::static_pointer_cast<RQAreaViewModel>(section->cellArray.first());
    EXPECT_FALSE(model->isShowShareButton());
    EXPECT_FALSE(model->canAdd);
    EXPECT_TRUE(model->cellArray.isEmpty());
    EXPECT_EQ(model->shareButtonTitle(), "分摊");

    // An over-standard line ends with its mark.
    RQColumnEntity alert;
    alert.COL_CODE = QStringLiteral("standard_alertFlag");
    alert.rightData().label = QStringLiteral("001");
    details->areas.first()->columns.append(alert);
    // The toggle line comes from invoiceType, the buttons line from canDelete and the mark from
    // the alert column; each input adds one of the three lines expected below.
    std::dynamic_pointer_cast<RQDetailAreaEntity>(details->areas.first())->invoiceType = 1;
    model->canDelete = true;
    // Changing the data doesn't update the lines by itself; they are worked out again on this
    // call, so it has to come after all three changes.
    model->updateButtonsAndCellArray();
    ASSERT_EQ(model->cellArray.size(), 3);
    EXPECT_EQ(model->cellArray.at(0)->cellType, BaseViewModel::CellInvoiceToggle);
    EXPECT_EQ(model->cellArray.at(1)->cellType, BaseViewModel::CellAreaButtons);
    EXPECT_EQ(model->cellArray.at(2)->cellType, BaseViewModel::CellOverStandard);

    // Invoice fields join the row's fields only when shown.
    const qsizetype plain = model->displayColumns().size();
    model->setIsShowInvoice(true);
    EXPECT_EQ(model->displayColumns().size(), plain + 3);
}

// Follows a tap from the toggle line to the model's isShowInvoice flag and back into the drawn
// cell. Opening adds three inner cells, closing takes the same three away, and the title switches
// between 展开 and 收起.
TEST_F(BillTest, TheInvoiceToggleLineFlipsTheInvoiceFieldsAndTheMarkIsTheCertificationLine)
{
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef details = sectionTestList(receipt, BaseAreaEntity::AreaDetail);
    auto section = BaseSectionModel::areaSectionModelWithAreasEntity(details);
    auto model = std::static_pointer_cast<RQAreaViewModel>(section->cellArray.first());
    RQColumnEntity alert;
    alert.COL_CODE = QStringLiteral("standard_alertFlag");
    alert.rightData().label = QStringLiteral("001");
    details->areas.first()->columns.append(alert);
    std::dynamic_pointer_cast<RQDetailAreaEntity>(details->areas.first())->invoiceType = 1;
    model->updateButtonsAndCellArray();

    QWidget window;
    window.resize(375, 1600);
    auto *cell = new RQAreaTableViewCell(&window);
    // The starting height comes from the model, so it must be read after updateButtonsAndCellArray
    // has added the toggle and mark lines.
    cell->setGeometry(0, 0, 375, int(model->cellHeight()));
    cell->setDataSource(model);
    window.show();
    // Taps are sent through the window, so it has to be on screen before the first one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Finds the first inner cell of the wanted class. The null pointer argument is never read; it
    // only carries the type, since a lambda's template argument is awkward to name in a call.
    const auto find = [cell]<class T>(T *) -> T * {
        for (BaseTableViewCell *inner : cell->innerCells()) {
            if (auto *found = qobject_cast<T *>(inner))
                return found;
        }
        return nullptr;
    };
    RQCertificationCell *mark = find(static_cast<RQCertificationCell *>(nullptr));
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->standardLabel()->isHidden());
    EXPECT_EQ(mark->standardLabel()->text(), "超标");

    const qsizetype plain = cell->innerCells().size();
    RQBillButtonCell *toggle = find(static_cast<RQBillButtonCell *>(nullptr));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->button()->text(), "展开发票信息");
    // Stretches the cell to the window's full height, which leaves room for the three lines the
    // tap adds.
    cell->setGeometry(0, 0, 375, 1600);
    ASSERT_TRUE(tvx::test::tapOnWindow(toggle));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return model->isShowInvoice(); }));
    EXPECT_EQ(cell->innerCells().size(), plain + 3);
    // Looked up again after the flip instead of reusing the old pointer, as the inner cells have
    // changed with the model.
    toggle = find(static_cast<RQBillButtonCell *>(nullptr));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->button()->text(), "收起发票信息");
    ASSERT_TRUE(tvx::test::tapOnWindow(toggle));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !model->isShowInvoice(); }));
    EXPECT_EQ(cell->innerCells().size(), plain);
}

// Covers three things: a column section leaves out hidden columns such as main_billStatus, the
// amount column gets a cell type of its own, and a column's height follows its type, its name and
// the length of its value.
TEST_F(BillTest, ColumnSectionsShowTheMainAmountCellAndSkipHiddenColumns)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef mains = sectionTestList(receipt, BaseAreaEntity::AreaMain);
    auto section = BaseSectionModel::columnsSectionModelWithAreasEntity(mains);
    EXPECT_EQ(section->sectionType, BaseSectionModel::SectionColumns);
    QStringList codes;
    std::shared_ptr<RQColumnViewModel> amount;
    for (const auto &model : section->cellArray) {
        auto column = std::static_pointer_cast<RQColumnViewModel>(model);
        codes.append(column->columnCode());
        if (column->cellType == BaseViewModel::CellAmount)
            amount = column;
    }
    EXPECT_FALSE(codes.contains(QStringLiteral("main_billStatus")));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->columnCode(), "main_originalCurrencySum");
    EXPECT_TRUE(amount->hiddenTailLabel && amount->hiddenTailButton);
    EXPECT_EQ(amount->cellHeight(), 50);
    // A number too long for one line raises the height from 50 to 70. The height is worked out
    // from the current label on each call, so no refresh is needed in between.
    amount->columnEntity()->rightData().label = QStringLiteral("1234567890123456789012345678901234567890.00");
    EXPECT_EQ(amount->cellHeight(), 70);

    // The amount cell takes its title, value, unit and marks from the model.
    RQColumnEntity *total = amount->columnEntity();
    total->rightData().label = QStringLiteral("300.00");
    total->COL_UNIT = QStringLiteral("万元");
    // One flag drives both tail parts here, and the amount's colour goes with them: golden while
    // they are hidden, red while they show.
    const struct {
        bool hidden;
        QColor amountColour;
    } looks[] = {{true, RQColor::goldenColor()}, {false, RQColor::redTextColor()}};
    for (const auto &look : looks) {
        amount->hiddenTailLabel = look.hidden;
        amount->hiddenTailButton = look.hidden;
        RQBillAmountCell cell;
        cell.configModel(*amount);
        EXPECT_EQ(cell.titleLabel()->text(), total->displayName());
        // The accessible name holds the plain value with its unit, while text() holds coloured
        // markup; that is why the colours below are searched for as fragments of markup.
        EXPECT_EQ(cell.amountLabel()->accessibleName(), "300.00万元");
        EXPECT_EQ(cell.tailLabel()->isHidden(), look.hidden);
        EXPECT_EQ(cell.tailButton()->isHidden(), look.hidden);
        // The number in its colour, the whole unit in black.
        EXPECT_TRUE(cell.amountLabel()->text().contains(
            QStringLiteral("color:%1\">300.00<").arg(look.amountColour.name())))
            << cell.amountLabel()->text().toStdString();
        EXPECT_TRUE(cell.amountLabel()->text().contains(
            QStringLiteral("color:%1\">万元<").arg(RQColor::blackRightTextColor().name())));
    }

    RQColumnEntity text;
    text.setColType(QStringLiteral("TEXTAREA"));
    text.COL_ISEDIT = true;
    // The height depends on the show type derived from COL_TYPE, so it is refreshed after each
    // type change; an editable TEXTAREA then takes 88 and a TEXT 44.
    text.updateShowType();
    EXPECT_EQ(RQColumnViewModel::columnHeightWithColumn(text), 88);
    text.COL_TYPE = QStringLiteral("TEXT");
    text.updateShowType();
    EXPECT_EQ(RQColumnViewModel::columnHeightWithColumn(text), 44);
    // Twenty characters don't fit on the title's one line, so the name alone makes the row taller,
    // with the type unchanged.
    text.COL_NAME = QStringLiteral("这是一个非常非常长的字段名称需要换行显示");
    EXPECT_GT(RQColumnViewModel::columnHeightWithColumn(text), 44);
}

// One header is driven through four sections in turn, as a table reuses its headers, so whatever
// setSectionModel fails to reset would show in the next case. Both sections share one list and
// differ in title, so 差旅标准 alone brings out the save button and the total.
TEST_F(BillTest, AnAreaSectionsHeaderDrawsItsArrowBackgroundAndTravelTotal)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef details = sectionTestList(receipt, BaseAreaEntity::AreaDetail);
    details->areas.first()->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("120.5"));
    auto travel = BaseSectionModel::areaSectionModelWithAreasEntity(details);
    travel->headerTitle = QStringLiteral("差旅标准");
    auto plain = BaseSectionModel::areaSectionModelWithAreasEntity(details);
    plain->headerTitle = QStringLiteral("费用明细");

    BaseTabelViewHeaderFooterView header;
    // Before a section is set the total reads 0.00 with a narrow colon; the text written from a
    // section uses the wide one, so the two strings differ in more than the number.
    EXPECT_EQ(header.labMoney()->text(), "金额:0.00");
    struct Case {
        std::shared_ptr<BaseSectionModel> section;
        bool open;
        const char *arrow;
        QColor background;
        bool travelParts;
    };
    const Case cases[] = {
        {travel, true, "arrow_down_blue", RQColor::grayCellBgColor(), true},
        {travel, false, "arrow_right_blue", QColor(Qt::white), true},
        // The same header reused for another section drops the travel parts.
        {plain, false, "arrow_right_blue", QColor(Qt::white), false},
        {plain, true, "arrow_down_blue", RQColor::grayCellBgColor(), false},
    };
    for (const Case &c : cases) {
        // The open flag must be set before the section is handed over, since the header picks
        // arrow and background at that moment.
        c.section->open = c.open;
        header.setSectionModel(c.section);
        const QString what = c.section->headerTitle + (c.open ? QStringLiteral(" open") : QStringLiteral(" closed"));
        EXPECT_EQ(header.label()->text(), c.section->headerTitle);
        // Pixmaps have no comparison by content, so both are turned into images. The null check
        // after it matters, because two missing pictures would also compare equal.
        EXPECT_EQ(header.imageView()->pixmap().toImage(), RQImage::pixmapNamed(QLatin1String(c.arrow)).toImage()) << what.toStdString();
        EXPECT_FALSE(header.imageView()->pixmap().isNull());
        EXPECT_EQ(header.palette().color(QPalette::Window), c.background) << what.toStdString();
        EXPECT_EQ(header.btnSave()->isHidden(), !c.travelParts) << what.toStdString();
        EXPECT_EQ(header.labMoney()->isHidden(), !c.travelParts) << what.toStdString();
        if (c.travelParts) {
            // The row's 120.5 is shown with two decimals.
            EXPECT_EQ(header.labMoney()->text(), "金额：120.50");
        }
        // An area section's bar has its arrow, never the switch.
        EXPECT_TRUE(header.tailSwitch()->isHidden());
        EXPECT_FALSE(header.imageView()->isHidden());
    }
    // The switch, were it turned, would count as a tap on the bar.
    EXPECT_FALSE(header.ifSwitchControl());
    int taps = 0;
    header.setTapCompletion([&taps](BaseTabelViewHeaderFooterView *) { ++taps; });
    // toggle() works on a hidden switch, so this exercises its connection directly: the header
    // remembers the turn in ifSwitchControl and runs the tap callback once.
    header.tailSwitch()->toggle();
    EXPECT_TRUE(header.ifSwitchControl());
    EXPECT_EQ(taps, 1);
}
