#include "RQBudgetDetailController.h"

#include "RQBudgetDetailCell.h"
#include "RQBudgetDetailTopView.h"
#include "RQProgressHUB.h"
#include "RQSegmentedControl.h"

#include <QPointer>

RQBudgetDetailController::RQBudgetDetailController(const QString &billNumber, const QString &dateString, QWidget *parent)
    : BaseTableViewController(parent), m_billNumber(billNumber), m_dateString(dateString)
{
    setObjectName(QStringLiteral("RQBudgetDetailController"));
    setTitle(QStringLiteral("预算详情"));
}

double RQBudgetDetailController::cardHeight(const RQBudgetEntity &budget)
{
    return RQBudgetShowEntity::dataWithBudgetEntity(budget).cellHeight();
}

QList<RQBudgetChildEntity> RQBudgetDetailController::figuresOf(const RQBudgetDetailEntity &line) const
{
    QList<RQBudgetChildEntity> figures;
    const RQBudgetShowEntity &show = m_budgetShowEntity;
    if (!show.isBudgetShow)
        return figures;
    if (show.isBudgetTotal)
        figures.append(RQBudgetChildEntity::dataWithTitle(QStringLiteral("预算总额"), RQBudgetEntity::figureText(line.general)));
    if (show.isBudgetBalance)
        figures.append(RQBudgetChildEntity::dataWithTitle(QStringLiteral("预算余额"), RQBudgetEntity::figureText(line.balance)));
    if (show.isBudgetActual)
        figures.append(RQBudgetChildEntity::dataWithTitle(QStringLiteral("预算实际数"), RQBudgetEntity::figureText(line.actual)));
    if (show.isBudgetOccupy)
        figures.append(RQBudgetChildEntity::dataWithTitle(QStringLiteral("预算占用数"), RQBudgetEntity::figureText(line.occupy)));
    return figures;
}

void RQBudgetDetailController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQBudgetDetailTopView::backgroundColor());
    auto *top = new RQBudgetDetailTopView();
    m_segment = top->segmentControl();
    connect(m_segment, &RQSegmentedControl::valueChanged, this, &RQBudgetDetailController::selectSegment);
    setTopView(top);

    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQBudgetDetailController> self(this);
    RQBudgetEntity::queryBudgetWithBillNumber(
        m_billNumber, m_dateString, this,
        [self](bool success, const std::optional<RQBudgetEntity> &budget, const RQError &) {
            RQProgressHUB::dismiss();
            if (!self)
                return;
            if (success && budget) {
                self->m_budgetEntity = budget;
                self->m_budgetShowEntity = RQBudgetShowEntity::dataWithBudgetEntity(*budget);
                self->m_cellHeight = self->m_budgetShowEntity.cellHeight();
                self->m_dataSource = budget->M;
                self->m_loadFailed = false;
            } else {
                // Kept for every segment: each shows only the empty state, whatever the failure.
                self->m_loadFailed = true;
            }
            self->showState();
            self->tableView()->reloadData();
        });
}

void RQBudgetDetailController::selectSegment(int index)
{
    m_selectIndex = index;
    if (m_budgetEntity)
        m_dataSource = index == 2 ? m_budgetEntity->Y : index == 1 ? m_budgetEntity->S : m_budgetEntity->M;
    showState();
    tableView()->reloadData();
}

void RQBudgetDetailController::showState()
{
    setTableViewBackgroundViewWithLoadingState(m_loadFailed || m_dataSource.isEmpty() ? RQWarningView::NoData
                                                                                       : RQWarningView::Hidden);
}

int RQBudgetDetailController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQBudgetDetailController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return nullptr;
    auto *cell = static_cast<RQBudgetDetailCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQBudgetDetailCell>()));
    if (!cell)
        cell = new RQBudgetDetailCell();
    const RQBudgetDetailEntity &line = m_dataSource.at(indexPath.row);
    cell->setFigures(line.name, figuresOf(line));
    return cell;
}

double RQBudgetDetailController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return m_cellHeight;
}

#include "moc_RQBudgetDetailController.cpp"
