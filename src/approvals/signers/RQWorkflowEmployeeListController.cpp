#include "RQWorkflowEmployeeListController.h"

#include "RQCounterSignedCell.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

RQWorkflowEmployeeListController::RQWorkflowEmployeeListController(QWidget *parent) : BaseTableViewController(parent)
{
}

void RQWorkflowEmployeeListController::searchWithName(const QString &name)
{
    m_searchName = name;
    m_pageNum = 1;
    requestData();
}

void RQWorkflowEmployeeListController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_pageNum = 1;
    else
        ++m_pageNum;
    requestData();
}

void RQWorkflowEmployeeListController::requestData()
{
    if (m_searchName.isEmpty()) {
        m_dataSource.clear();
        tableView()->reloadData();
        endRefreshing();
        updateListState();
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    const qint64 page = m_pageNum;
    QPointer<RQWorkflowEmployeeListController> self(this);
    RQReceiptManager::requestQryWfTaskAllEmpReceipt(
        {{QStringLiteral("pageNum"), page}, {QStringLiteral("pageSize"), m_pageSize}, {QStringLiteral("name"), m_searchName}},
        this, [self, page](bool success, const QJsonValue &result, const RQError &error) {
            if (!self)
                return;
            RQProgressHUB::dismiss();
            self->endRefreshing();
            if (success) {
                if (page == 1)
                    self->m_dataSource.clear();
                for (const QJsonValue &entry : result.toArray())
                    self->m_dataSource.append(entry.toObject());
                self->tableView()->reloadData();
            }
            // The reply's text in every case; a reply without one only dismisses the HUD.
            RQProgressHUB::showWithText(error.domain());
            self->updateListState();
        });
}

void RQWorkflowEmployeeListController::updateListState()
{
    setTableViewBackgroundViewWithLoadingState(m_dataSource.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
}

QString RQWorkflowEmployeeListController::selectedIdsJson() const
{
    QJsonArray ids;
    for (const QJsonObject &entry : m_selectedArray)
        ids.append(entry.value(QLatin1String("id")).toVariant().toString());
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

void RQWorkflowEmployeeListController::chooseEmployeeAtRow(int row)
{
    if (row < 0 || row >= m_dataSource.size())
        return;
    m_selectedArray = {m_dataSource.at(row)};
    tableView()->reloadData();
}

void RQWorkflowEmployeeListController::configureEmployeeCell(RQCounterSignedCell *cell, int row) const
{
    if (!cell || row < 0 || row >= m_dataSource.size())
        return;
    const QJsonObject &entry = m_dataSource.at(row);
    cell->headLabel()->setText(entry.value(QLatin1String("name")).toVariant().toString());
    cell->setContent(entry.value(QLatin1String("dept_name")).toVariant().toString(), RQCounterSignedCell::StyleContent);
    cell->setIsSelect(false);
    cell->setIsSelect(m_selectedArray.contains(entry));
}

#include "moc_RQWorkflowEmployeeListController.cpp"
