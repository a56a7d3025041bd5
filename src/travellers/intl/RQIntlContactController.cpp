#include "RQIntlContactController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "PassengerEntityListRequest.h"
#include "RQAddIntlContactController.h"
#include "RQAlertView.h"
#include "RQContactCertificatesController.h"
#include "RQContactSearchBar.h"
#include "RQIntlContactCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"

#include <QPointer>

RQIntlContactController::RQIntlContactController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("intlContacts"));
}

void RQIntlContactController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, {{"type", QMetaType::LongLong}}, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQIntlContactController();
        screen->setType(arguments.value(QStringLiteral("type")).toLongLong());
        return screen;
    });
}

QString RQIntlContactController::titleForType(qint64 type)
{
    if (type == 1)
        return QStringLiteral("常用乘机人");
    if (type == 2)
        return QStringLiteral("常用乘车人");
    return QStringLiteral("常用联系人");
}

void RQIntlContactController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    loadWholeList();
    const QString title = titleForType(m_type);
    setTitle(title);
    setResignFirstResponderWhenTap(true);
    setNeedCellLastLineOnPlainTableView(true);
    setRightBarButtonWithTitle(QString(), QStringLiteral("contact_add"));
    m_searchBar = new RQContactSearchBar();
    m_searchBar->setPlaceholder(QStringLiteral("搜索%1").arg(QString(title).remove(QStringLiteral("常用"))));
    m_searchBar->resize(width() > 0 ? width() : 375, 44);
    connect(m_searchBar, &RQContactSearchBar::textChanged, this, &RQIntlContactController::searchTextChanged);
    connect(m_searchBar, &RQContactSearchBar::cancelled, this, [this] { searchTextChanged(QString()); });
    setTopView(m_searchBar);
}

void RQIntlContactController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    if (m_searchBar)
        m_searchBar->stopSpinner();
    // The screen that opened this list, to return to once a document is chosen.
    if (!m_opener && navigationController()) {
        const QList<BaseViewController *> stack = navigationController()->viewControllers();
        const qsizetype at = stack.indexOf(this);
        if (at > 0)
            m_opener = stack.at(at - 1);
    }
}

const PassengerEntityList &RQIntlContactController::dataSource() const
{
    return m_searchBar && !m_searchBar->text().isEmpty() ? m_searchEntityList : m_defaultEntityList;
}

PassengerEntityList &RQIntlContactController::shownList()
{
    return m_searchBar && !m_searchBar->text().isEmpty() ? m_searchEntityList : m_defaultEntityList;
}

void RQIntlContactController::loadWholeList()
{
    if (m_searchBar)
        m_searchBar->stopSpinner();
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    m_defaultEntityList.setPageIndex(1);
    QPointer<RQIntlContactController> self(this);
    PassengerEntityListRequest::queryInternationalFlightPerson(1, kPageSize, this,
                                                               [self](bool success, const PassengerEntityList &list, const RQError &) {
                                                                   if (!self)
                                                                       return;
                                                                   if (success)
                                                                       self->m_defaultEntityList.dataList = list.dataList;
                                                                   self->refreshTable();
                                                               });
}

void RQIntlContactController::searchTextChanged(const QString &text)
{
    m_defaultEntityList.setPageIndex(1);
    m_searchEntityList.setPageIndex(1);
    if (text.isEmpty()) {
        m_searchBar->stopSpinner();
        refreshTable();
        return;
    }
    m_searchBar->startSpinner();
    const quint64 sequence = ++m_searchSequence;
    QPointer<RQIntlContactController> self(this);
    PassengerEntityListRequest::queryInternationalFlightPersonWithKeyWord(
        text, 1, kPageSize, this, [self, sequence](bool success, const PassengerEntityList &list, const RQError &) {
            if (!self)
                return;
            if (sequence == self->m_searchSequence)
                self->m_searchBar->stopSpinner();
            if (sequence <= self->m_appliedSearch)
                return;
            if (success) {
                self->m_appliedSearch = sequence;
                self->m_searchEntityList.dataList = list.dataList;
            }
            self->refreshTable();
        });
}

void RQIntlContactController::refreshTable()
{
    setTableViewBackgroundViewWithLoadingState(dataSource().dataList.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    tableView()->reloadData();
}

int RQIntlContactController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(dataSource().dataList.size());
}

BaseTableViewCell *RQIntlContactController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataSource().dataList.size())
        return nullptr;
    auto *cell = new RQIntlContactCell(table, true);
    cell->setObjectName(QStringLiteral("intlContactRow_%1").arg(indexPath.row));
    cell->setRowHeight(70);
    cell->setDelegate(this);
    cell->setEntity(dataSource().dataList.at(indexPath.row));
    return cell;
}

double RQIntlContactController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 70;
}

void RQIntlContactController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    openDocumentsOfRow(indexPath.row);
}

void RQIntlContactController::openDocumentsOfRow(int row)
{
    if (row < 0 || row >= dataSource().dataList.size())
        return;
    const PassengerEntity traveller = dataSource().dataList.at(row);
    const QString queryId = traveller.empid.isEmpty() ? traveller.ID : traveller.accountId;
    auto *documents = new RQContactCertificatesController(traveller, queryId);
    documents->setType(m_type);
    documents->setReturnScreen(m_opener);
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(documents, true);
}

void RQIntlContactController::pressRightBarButton(QObject *)
{
    auto *form = new RQAddIntlContactController();
    form->setType(m_type);
    form->setDelegate(this, this);
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(form, true);
}

void RQIntlContactController::addIntlContactSuccess()
{
    m_defaultEntityList.setPageIndex(1);
    loadWholeList();
}

void RQIntlContactController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    cell->hideUtilityButtonsAnimated(true);
    deleteRow(tableView()->indexPathForCell(cell).row);
}

void RQIntlContactController::deleteRow(int row)
{
    if (row < 0 || row >= dataSource().dataList.size())
        return;
    const PassengerEntity traveller = dataSource().dataList.at(row);
    QPointer<RQIntlContactController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("您确定删除当前联系人?"), QStringLiteral("取消"), QStringLiteral("确定"),
        [self, traveller](AlertAction *) {
            if (!self)
                return;
            RQProgressHUB::showLoadingWithText(QStringLiteral("删除中...."));
            PassengerEntityListRequest::deleteInternationalFlightPerson(
                traveller.ID, self, [self, traveller](bool success, const ResponseData &response, const RQError &error) {
                    if (!self)
                        return;
                    if (success) {
                        PassengerEntityList &shown = self->shownList();
                        for (qsizetype i = 0; i < shown.dataList.size(); ++i) {
                            if (shown.dataList.at(i).ID == traveller.ID) {
                                shown.dataList.removeAt(i);
                                break;
                            }
                        }
                    }
                    RQProgressHUB::showWithText(success ? response.rspMsg : error.domain());
                    self->refreshTable();
                });
        });
    alert->setObjectName(QStringLiteral("deleteIntlContactAlert"));
    alert->show();
}

#include "moc_RQIntlContactController.cpp"
