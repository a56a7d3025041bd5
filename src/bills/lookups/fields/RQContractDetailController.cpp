#include "RQContractDetailController.h"

#include "BaseTableViewCell.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLookupText.h"
#include "RQProgressHUB.h"

#include <QLabel>
#include <QPointer>

RQContractDetailController::RQContractDetailController(const RQContractEntity &contract, QWidget *parent)
    : BaseTableViewController(parent), m_contractEntity(contract), m_contractId(contract.ID)
{
    setObjectName(QStringLiteral("RQContractDetailController"));
    // Set before the first load: a contract in hand shows its rows there, with the line under
    // the last one.
    setNeedCellLastLineOnPlainTableView(true);
}

RQContractDetailController::RQContractDetailController(const QString &contractId, QWidget *parent)
    : BaseTableViewController(parent), m_contractId(contractId)
{
    setObjectName(QStringLiteral("RQContractDetailController"));
    setNeedCellLastLineOnPlainTableView(true);
}

void RQContractDetailController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("合同详情"));
    tableView()->setSelectsOnTap(false);
    if (m_contractEntity)
        return;
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQContractDetailController> self(this);
    RQContractEntity::queryContractDetailWithContractId(
        m_contractId, this, [self](bool success, const std::optional<RQContractEntity> &contract, const RQError &error) {
            if (!self)
                return;
            if (success && contract) {
                self->m_contractEntity = contract;
            } else {
                // The list state says nothing of a refusal: the reason is the server's text.
                RQProgressHUB::showWithText(error.domain());
            }
            self->tableView()->reloadData();
            if (self->m_contractEntity)
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            else
                self->setTableViewBackgroundViewWithError(error);
        });
}

QString RQContractDetailController::captionAtRow(int row) const
{
    static const char *captions[kRowCount] = {"合同编号", "合同名称", "合同类型", "合同金额", "开始日期", "结束日期",
                                              "责任人", "创建人", "创建时间", "机构", "部门"};
    return row >= 0 && row < kRowCount ? QString::fromUtf8(captions[row]) : QString();
}

QString RQContractDetailController::valueAtRow(int row) const
{
    if (!m_contractEntity)
        return QString();
    const RQContractEntity &c = *m_contractEntity;
    switch (row) {
    case 0: return c.code;
    case 1: return c.name;
    case 2: return c.typeName;
    case 3: return RQLookupText::amountOrZeroText(c.amount);
    case 4: return RQLookupText::dateText(c.startDate);
    case 5: return RQLookupText::dateText(c.endDate);
    case 6: return c.captainName;
    case 7: return c.employeeName;
    case 8: return RQLookupText::dateText(c.createTime, true);
    case 9: return c.corpName;
    case 10: return c.deptName;
    default: return QString();
    }
}

int RQContractDetailController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_contractEntity ? kRowCount : 0;
}

BaseTableViewCell *RQContractDetailController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    BaseTableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("RQContractDetailCell"));
    if (!cell)
        cell = new BaseTableViewCell(QStringLiteral("RQContractDetailCell"));
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
    cell->textLabel()->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryMiddlingColor().name()));
    cell->textLabel()->setText(captionAtRow(indexPath.row));
    cell->detailTextLabel()->setFont(RQFont::systemFontOfSize(15));
    cell->detailTextLabel()->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    cell->detailTextLabel()->setText(valueAtRow(indexPath.row));
    return cell;
}

double RQContractDetailController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

#include "moc_RQContractDetailController.cpp"
