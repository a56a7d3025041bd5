#include "RQFillShareController.h"

#include "RQMoney.h"

#include "BaseNavigationController.h"
#include "BaseTabelViewHeaderFooterView.h"
#include "RQAreaTableViewCell.h"
#include "RQAreaViewModel.h"
#include "RQAssociationDataViewController.h"
#include "RQBillDataChooseController.h"
#include "RQBillFieldBinding.h"
#include "RQBillLookupBinding.h"
#include "RQColor.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQTableView.h"

#include <QJsonObject>

namespace {

// Related bills and loans are picked from the associated-data list, every other field from the
// option chooser.
bool fillShareUsesAssociationData(const QString &code)
{
    return code == QLatin1String("detail_dzno") || code == QLatin1String("rever_dzBillNo")
        || code == QLatin1String("rever_jkBillNo");
}

} // namespace

RQFillShareController::RQFillShareController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("fillShare"));
}

void RQFillShareController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setResignFirstResponderWhenTap(false);
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    if (m_controllerType == Share)
        setTitle(QStringLiteral("分摊页"));
    else if (m_controllerType == WriteOff)
        setTitle(QStringLiteral("冲销页"));
    if (m_shareEntity) {
        m_sectionModel = BaseSectionModel::areaSectionModelWithAreasEntity(m_shareEntity);
        QPointer<RQFillShareController> self(this);
        setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [self] {
            if (self)
                self->determineButton();
        }, QString());
        if (QWidget *footer = tableView()->tableFooterView())
            footer->setObjectName(QStringLiteral("fillShareDetermine"));
    }
    tableView()->reloadData();
}

void RQFillShareController::pressLeftBarButton(QObject *sender)
{
    // Leaving without "确定" drops the copy: the bill keeps what it had.
    BaseTableViewController::pressLeftBarButton(sender);
    BaseViewController::resignViewFirstResponder();
}

void RQFillShareController::refreshFieldValues(QWidget *except)
{
    for (RQBillFieldBinding *binding : tableView()->findChildren<RQBillFieldBinding *>()) {
        if (binding->parent() != except)
            binding->refresh();
    }
}

void RQFillShareController::keepShownRow(const BaseAreaRef &row)
{
    if (!m_shareEntity || !m_sectionModel || !row || m_shareEntity->areas.contains(row))
        return;
    for (const auto &model : std::as_const(m_sectionModel->cellArray)) {
        auto area = std::dynamic_pointer_cast<RQAreaViewModel>(model);
        if (area && area->area() == row) {
            m_shareEntity->areas.prepend(row);
            m_shareEntity->updateHangBianHao();
            return;
        }
    }
}

void RQFillShareController::billFieldDidChange(const BaseAreaRef &row, const QString &columnCode, QWidget *editedCell)
{
    keepShownRow(row);
    // Only the row's own rule, which its row cell runs wherever the row is shown (an amount
    // written off is held to what the loan leaves open). Nothing of the bill is worked out here:
    // the bill document does that when the list comes back.
    row->automaticCalculationAmountWithColumn(columnCode);
    refreshFieldValues(editedCell);
}

void RQFillShareController::billFieldDidSelect(const BaseAreaRef &row, const QString &columnCode)
{
    BaseViewController::resignViewFirstResponder();
    const RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    if (!column || !row->isEdit || !column->isEdit())
        return;
    if (column->showType == RQColumnEntity::ShowDate || column->showType == RQColumnEntity::ShowTime) {
        QPointer<RQFillShareController> self(this);
        RQBillLookupBinding::pickDate(row, columnCode, [self, row] {
            if (!self)
                return;
            self->keepShownRow(row);
            self->refreshFieldValues();
        });
        return;
    }
    pushSelectDataSourceWithAreaEntity(row, columnCode);
}

void RQFillShareController::writeChoice(const BaseAreaRef &row, const QString &columnCode, const QJsonObject &picked)
{
    const RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    if (!column)
        return;
    keepShownRow(row);
    const RQColumnEntity copy = *column;
    row->updateAreaDataWithColumn(copy, picked);
    refreshFieldValues();
}

void RQFillShareController::pushSelectDataSourceWithAreaEntity(const BaseAreaRef &row, const QString &columnCode)
{
    const RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    BaseNavigationController *navigation = navigationController();
    if (!column || !navigation)
        return;
    const std::optional<QString> action = column->lookupAction();
    if (!action) {
        RQProgressHUB::showWithText(QStringLiteral("该字段暂无可选数据"));
        return;
    }
    const QJsonObject parameters = m_manager ? m_manager->dataChooseParameterWithAreaEntity(*row, *column) : QJsonObject();
    QPointer<RQFillShareController> self(this);
    // Each chooser answers the row and column that opened it.
    auto take = [self, row, columnCode](const QJsonObject &picked) {
        if (self)
            self->writeChoice(row, columnCode, picked);
    };
    if (fillShareUsesAssociationData(columnCode)) {
        auto *chooser = new RQAssociationDataViewController();
        chooser->setObjectName(QStringLiteral("shareLookup_") + columnCode);
        chooser->setRequestUrl(*action);
        chooser->infoDict() = parameters.toVariantMap();
        chooser->setTitle(column->displayName());
        chooser->setColumnCode(columnCode);
        chooser->setBlock(take);
        navigation->pushViewController(chooser, true);
        return;
    }
    auto *chooser = new RQBillDataChooseController();
    chooser->setObjectName(QStringLiteral("shareLookup_") + columnCode);
    chooser->setCOL_CODE(columnCode);
    chooser->setRequestUrl(*action);
    chooser->setInfoDict(parameters.toVariantMap());
    chooser->setTitle(column->displayName());
    chooser->setBlock(take);
    RQBillLookupBinding::bindDeeperChoices(chooser, take);
    navigation->pushViewController(chooser, true);
}

void RQFillShareController::addTableViewCell(RQAreaTableViewCell *cell)
{
    BaseViewController::resignViewFirstResponder();
    const RQIndexPath path = tableView()->indexPathForCell(cell);
    if (!m_sectionModel || path.row < 0)
        return;
    if (auto source = std::dynamic_pointer_cast<RQAreaViewModel>(m_sectionModel->viewModeAtIndexPath(path.row)))
        keepShownRow(source->area());
    m_sectionModel->insertModelAfterAtIndex(path.row);
    tableView()->reloadData();
}

void RQFillShareController::deleteTableViewCell(RQAreaTableViewCell *cell)
{
    BaseViewController::resignViewFirstResponder();
    const RQIndexPath path = tableView()->indexPathForCell(cell);
    if (!m_sectionModel || path.row < 0)
        return;
    // The only row is cleared and stays shown, but the list has no rows any more.
    if (m_sectionModel->cellArray.size() == 1 && m_sectionModel->areasEntity)
        m_sectionModel->areasEntity->areas.clear();
    m_sectionModel->removeModelAtIndex(path.row);
    tableView()->reloadData();
}

void RQFillShareController::reloadTableViewCell(RQAreaTableViewCell *)
{
    tableView()->reloadData();
}

void RQFillShareController::determineButton()
{
    BaseViewController::resignViewFirstResponder();
    if (!m_shareEntity)
        return;
    if (const std::optional<RQError> error = m_shareEntity->checkNoEmptyAndFillLength()) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    if (!m_block)
        return;
    if (m_shareEntity->areas.isEmpty()) {
        m_block(RQAreasRef());
        return;
    }
    m_shareEntity->calculateTotalOriginalCurrency();
    // Lines whose sum passes the amount cap are not handed back.
    if (m_shareEntity->totalOverLimit) {
        RQProgressHUB::showWithText(RQMoney::overLimitMessage());
        return;
    }
    m_block(m_shareEntity);
}

int RQFillShareController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_sectionModel ? int(m_sectionModel->cellArray.size()) : 0;
}

double RQFillShareController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto model = m_sectionModel ? m_sectionModel->viewModeAtIndexPath(indexPath.row) : nullptr;
    return model ? model->cellHeight() : 0;
}

BaseTableViewCell *RQFillShareController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQAreaTableViewCell();
    cell->setObjectName(QStringLiteral("shareCell_%1").arg(indexPath.row));
    cell->setDelegate(this);
    cell->setFieldHost(this);
    if (m_sectionModel)
        cell->setDataSource(std::dynamic_pointer_cast<RQAreaViewModel>(m_sectionModel->viewModeAtIndexPath(indexPath.row)));
    return cell;
}

double RQFillShareController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQFillShareController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return new QWidget();
}

void RQFillShareController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    BaseViewController::resignViewFirstResponder();
}

#include "moc_RQFillShareController.cpp"
