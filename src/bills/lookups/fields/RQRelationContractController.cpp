#include "RQRelationContractController.h"

#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQContractDetailController.h"
#include "RQProgressHUB.h"
#include "RQRelationContractCell.h"
#include "RQSearchHeadView.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>

RQRelationContractController::RQRelationContractController(const RQColumnInfo &columnInfo, QWidget *parent)
    : BaseTableViewController(parent), m_columnInfo(columnInfo)
{
    setObjectName(QStringLiteral("RQRelationContractController"));
    setTitle(QStringLiteral("关联合同"));
}

void RQRelationContractController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // "关联" stands above the keyboard's bar while the search is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    m_searchBar = new RQSearchHeadView();
    m_searchBar->setObjectName(QStringLiteral("contractSearchBar"));
    m_searchBar->setFixedHeight(44);
    m_searchBar->searchBar()->setPlaceholderText(QStringLiteral("搜索合同名称"));
    // The bar's flat grey; the field keeps its own white rounded box.
    QPalette grey = m_searchBar->palette();
    grey.setColor(QPalette::Window, QColor(216, 217, 218));
    m_searchBar->setPalette(grey);
    connect(m_searchBar->searchBar(), &QLineEdit::textChanged, this, &RQRelationContractController::loadDatasWithKeyWord);
    // The end of editing and a drag of the list close the keyboard.
    connect(m_searchBar->searchBar(), &QLineEdit::editingFinished, this, [] { BaseViewController::resignViewFirstResponder(); });
    connect(tableView(), &RQTableView::willBeginDragging, this, [] { BaseViewController::resignViewFirstResponder(); });
    setTopView(m_searchBar);
    setNeedCellLastLineOnPlainTableView(true);
    setBottomViewButtonWithTitle(QStringLiteral("关联"), this, [this] { bottomBtnClick(); }, QString());
    if (QWidget *button = relateButton())
        button->hide();
    loadDatasWithKeyWord(QString());
}

QWidget *RQRelationContractController::relateButton() const
{
    return bottomView();
}

void RQRelationContractController::loadDatasWithKeyWord(const QString &keyWord)
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    m_selectIndex = 0;
    const quint64 sequence = ++m_requestSequence;
    QPointer<RQRelationContractController> self(this);
    RQContractEntityList::queryContractManagementListWithColumnInfo(
        m_columnInfo, keyWord, this,
        [self, sequence](bool success, const std::optional<RQContractEntityList> &list, const RQError &error) {
            // Each change of the text asks again: the latest question's answer is what shows.
            if (!self || sequence != self->m_requestSequence)
                return;
            // The list state says nothing of a refusal: the reason is the server's text.
            if (!success)
                RQProgressHUB::showWithText(error.domain());
            if (success && list) {
                self->m_dataEntityList = *list;
                if (QWidget *button = self->relateButton())
                    button->setVisible(!list->dataList.isEmpty());
                self->updateSubviews();
            }
            self->tableView()->reloadData();
            const bool hasRows = self->m_dataEntityList && !self->m_dataEntityList->dataList.isEmpty();
            if (hasRows)
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
            else if (success)
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
            else
                self->setTableViewBackgroundViewWithError(error);
        });
}

void RQRelationContractController::selectBtnClick(int row)
{
    m_selectIndex = row;
    for (BaseTableViewCell *visible : tableView()->visibleCells()) {
        if (auto *cell = qobject_cast<RQRelationContractCell *>(visible))
            cell->setMarked(tableView()->indexPathForCell(cell).row == row);
    }
}

void RQRelationContractController::bottomBtnClick()
{
    if (!m_dataEntityList || m_selectIndex < 0 || m_selectIndex >= m_dataEntityList->dataList.size())
        return;
    // A copy: the opener may keep it while this list changes.
    const RQContractEntity contract = m_dataEntityList->dataList.at(m_selectIndex);
    QPointer<RQRelationContractController> self(this);
    if (m_block)
        m_block(contract);
    if (!self || !m_delegate)
        return;
    m_delegate->relationContractVCSelectContractEntity(contract);
    if (self && navigationController())
        navigationController()->popViewControllerAnimated(true);
}

int RQRelationContractController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataEntityList ? int(m_dataEntityList->dataList.size()) : 0;
}

BaseTableViewCell *RQRelationContractController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!m_dataEntityList || indexPath.row < 0 || indexPath.row >= m_dataEntityList->dataList.size())
        return nullptr;
    auto *cell = static_cast<RQRelationContractCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQRelationContractCell>()));
    if (!cell) {
        cell = new RQRelationContractCell();
        QPointer<RQRelationContractCell> guard(cell);
        connect(cell->selectBtn(), &QAbstractButton::clicked, this, [this, guard] {
            if (guard)
                selectBtnClick(tableView()->indexPathForCell(guard).row);
        });
    }
    cell->setEntity(m_dataEntityList->dataList.at(indexPath.row));
    cell->setMarked(indexPath.row == m_selectIndex);
    return cell;
}

double RQRelationContractController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return RQRelationContractCell::kRowHeight;
}

void RQRelationContractController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataEntityList || indexPath.row < 0 || indexPath.row >= m_dataEntityList->dataList.size())
        return;
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(new RQContractDetailController(m_dataEntityList->dataList.at(indexPath.row)), true);
}

#include "moc_RQRelationContractController.cpp"
