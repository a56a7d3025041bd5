#include "RQChangeDepartViewController.h"

#include "BaseNavigationController.h"
#include "DepartmentInfoRequest.h"
#include "RQChangeDepartCell.h"
#include "RQColor.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "SeparatorLineView.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPointer>

RQChangeDepartViewController::RQChangeDepartViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("changeDepart"));
}

void RQChangeDepartViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, {}, [](const QVariantMap &) { return new RQChangeDepartViewController(); });
}

void RQChangeDepartViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("切换部门"));
    // A half-point line under the last row, across the screen.
    auto *footer = new SeparatorLineView(QRect(0, 0, width() > 0 ? width() : 375, 1), nullptr);
    footer->setLineColor(RQColor::ordinaryWeakColor());
    footer->setLineWidth(0.5 * SeparatorLineView::lineScale());
    tableView()->setTableFooterView(footer);
}

void RQChangeDepartViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    const std::optional<UserInfo> user = UserInfo::userInfo();
    m_dataArray = user ? user->userDepatement : QList<DepartmentInfo>();
    tableView()->reloadData();
}

QString RQChangeDepartViewController::defaultDepartmentId()
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    return user ? user->defaultDepartmentInfo.deptidValue() : QString();
}

int RQChangeDepartViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataArray.size());
}

BaseTableViewCell *RQChangeDepartViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return nullptr;
    const DepartmentInfo &department = m_dataArray.at(indexPath.row);
    auto *cell = new RQChangeDepartCell(table);
    cell->setObjectName(QStringLiteral("departRow_%1").arg(indexPath.row));
    cell->setRowHeight(85);
    cell->setDelegate(this);
    const QString company = department.companyname.isEmpty() ? QString() : department.companyname + QLatin1Char('-');
    cell->headLabel()->setText(company + department.deptnameValue());
    cell->centerLabel()->setText(department.rankname);
    cell->bottomLabel()->setText(department.postname);
    const std::optional<UserInfo> user = UserInfo::userInfo();
    cell->statusLabel()->setVisible(!department.ID.isEmpty() && department.ID == defaultDepartmentId());
    const bool inUse = user && !department.ID.isEmpty() && department.ID == user->depatementId;
    cell->rightView()->setVisible(inUse);
    if (inUse && m_selectDepart.ID.isEmpty())
        m_selectDepart = department;
    return cell;
}

double RQChangeDepartViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 85;
}

void RQChangeDepartViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switchToDepartmentAtRow(indexPath.row);
}

void RQChangeDepartViewController::switchToDepartmentAtRow(int row)
{
    if (row < 0 || row >= m_dataArray.size() || m_switching)
        return;
    for (BaseTableViewCell *visible : tableView()->visibleCells()) {
        if (auto *cell = qobject_cast<RQChangeDepartCell *>(visible))
            cell->rightView()->setVisible(tableView()->indexPathForCell(cell).row == row);
    }
    m_selectDepart = m_dataArray.at(row);
    ThirdPartyManager::logEventID(QStringLiteral("operation_switch_department"), QStringLiteral("切换部门"));
    std::optional<UserInfo> user = UserInfo::userInfo();
    if (!user)
        return;
    if (m_selectDepart.ID == user->depatementId) {
        if (BaseNavigationController *navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    m_switching = true;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("切换部门中, 请稍候..."));
    QPointer<RQChangeDepartViewController> self(this);
    const DepartmentInfo chosen = m_selectDepart;
    DepartmentInfoRequest::requestSwitchDepartment(chosen, this, [self, chosen](bool success, const ResponseData &, const RQError &error) {
        if (!self)
            return;
        self->m_switching = false;
        if (!success) {
            RQProgressHUB::showWithText(error.domain());
            return;
        }
        // The chosen membership becomes the one in use, post and rank included (the travel
        // standards go by the rank); what the answer carries does not count.
        std::optional<UserInfo> current = UserInfo::userInfo();
        if (current) {
            current->updateInUseDepartmentWithDepartmentInfo(chosen);
            current->save();
        }
        if (BaseNavigationController *navigation = self->navigationController())
            navigation->popViewControllerAnimated(true);
        // The reply's own text, as after a failure ("切换成功"); one without a text only takes the
        // progress away.
        RQProgressHUB::showWithText(error.domain());
    });
}

void RQChangeDepartViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    const int row = tableView()->indexPathForCell(cell).row;
    cell->hideUtilityButtonsAnimated(true);
    setDefaultDepartmentAtRow(row);
}

void RQChangeDepartViewController::setDefaultDepartmentAtRow(int row)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    const DepartmentInfo department = m_dataArray.at(row);
    QPointer<RQChangeDepartViewController> self(this);
    DepartmentInfoRequest::requestSetDefaultDepartment(department, this, [self, department](bool success, const ResponseData &, const RQError &error) {
        if (!self)
            return;
        if (success) {
            // The record held in memory follows; the stored one is rewritten with the next save.
            if (std::optional<UserInfo> user = UserInfo::userInfo()) {
                user->updateDefaultDepartmentInfo(department);
                UserInfo::_updateUserInfo(user);
            }
        }
        RQProgressHUB::showWithText(error.domain());
        self->tableView()->reloadData();
    });
}

#include "moc_RQChangeDepartViewController.cpp"
