#include "RQDelegatePersonController.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQFont.h"
#include "RQScreenRegistry.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPointer>

RQDelegatePersonController::RQDelegatePersonController(quint64 queryType, QWidget *parent)
    : BaseTableViewController(parent), m_type(queryType)
{
    setObjectName(QStringLiteral("delegatePerson"));
    setTitle(QStringLiteral("申请人员"));
}

void RQDelegatePersonController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setRefreshingEnabled(true, RefreshFooter);
    requestData();
}

void RQDelegatePersonController::requestData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const qint64 page = m_dataSource ? qint64(m_dataSource->pageIndex()) : 1;
    QPointer<RQDelegatePersonController> self(this);
    RQQueryDelegatePerson::requestQueryDelegateWithPageNum(
        page, 15, m_type, this,
        [self, page](bool success, const std::optional<RQQueryDelegatePersonList> &list, const RQError &) {
            if (!self)
                return;
            if (success && list) {
                if (page > 1 && self->m_dataSource) {
                    self->m_dataSource->dataList.append(list->dataList);
                } else {
                    self->m_dataSource = *list;
                    self->m_dataSource->insertDefaultDelegatePerson();
                }
                self->m_dataSource->setPageIndex(quint64(page + 1));
                self->tableView()->reloadData();
            }
            self->endRefreshing();
            self->setTableViewBackgroundViewWithLoadingState(
                self->m_dataSource && !self->m_dataSource->dataList.isEmpty() ? RQWarningView::Hidden : RQWarningView::NoData);
        });
}

void RQDelegatePersonController::refreshViewBeginRefreshingAction(qint64)
{
    requestData();
}

int RQDelegatePersonController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

BaseTableViewCell *RQDelegatePersonController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return nullptr;
    auto *cell = new BaseTableViewCell();
    cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
    cell->textLabel()->setWordWrap(true);
    cell->textLabel()->setText(m_dataSource->dataList.at(indexPath.row).name);
    return cell;
}

double RQDelegatePersonController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

std::optional<RQQueryDelegatePerson> RQDelegatePersonController::personChosenAtRow(int row) const
{
    if (!m_dataSource || row < 0 || row >= m_dataSource->dataList.size())
        return std::nullopt;
    RQQueryDelegatePerson person = m_dataSource->dataList.at(row);
    const std::optional<UserInfo> user = UserInfo::userInfo();
    const QString ownId = user ? user->employeeId : QString();
    if (person.ID == ownId)
        return RQQueryDelegatePerson::defaultDelegatePersonData();
    person.updateDefaultDepartmentInfo();
    return person;
}

void RQDelegatePersonController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const std::optional<RQQueryDelegatePerson> person = personChosenAtRow(indexPath.row);
    if (!person)
        return;
    QPointer<RQDelegatePersonController> self(this);
    const Block block = m_block;
    if (block)
        block(*person);
    // The opener has the person before the picker leaves; a handler that closed it already
    // leaves nothing to close.
    if (!self)
        return;
    BaseNavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
}

QVariantMap RQDelegatePersonController::resultOfPerson(const RQQueryDelegatePerson &person)
{
    return person.jsonDictionary().toVariantMap();
}

RQScreenRegistry::Arguments RQDelegatePersonController::screenArguments()
{
    return {{"queryType", QMetaType::ULongLong}};
}

void RQDelegatePersonController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &RQDelegatePersonController::makeWithArguments);
}

BaseViewController *RQDelegatePersonController::makeWithArguments(const QVariantMap &arguments)
{
    auto *picker = new RQDelegatePersonController(arguments.value(QStringLiteral("queryType"), 1).toULongLong());
    QPointer<RQDelegatePersonController> opened(picker);
    picker->setBlock([opened](const RQQueryDelegatePerson &person) {
        if (opened)
            RQScreenRegistry::handBack(opened, resultOfPerson(person));
    });
    return picker;
}

#include "moc_RQDelegatePersonController.cpp"
