#include "RQChooseContactViewController.h"

#include "BaseNavigationController.h"
#include "PassengerEntityListRequest.h"
#include "RQAddContactViewController.h"
#include "RQColor.h"
#include "RQContactCell.h"
#include "RQContactSearchBar.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "TravellerDelay.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

RQChooseContactViewController::RQChooseContactViewController(const QList<PassengerEntity> &passengerArray,
                                                             quint64 maxSelectedCount, qint64 chooseContactType,
                                                             QWidget *parent)
    : BaseTableViewController(parent), m_choice(passengerArray, maxSelectedCount, chooseContactType)
{
    setObjectName(QStringLiteral("chooseContact"));
}

void RQChooseContactViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName,
                                     {{"passengers", QMetaType::QVariantList},
                                      {"maxSelectedCount", QMetaType::ULongLong},
                                      {"chooseType", QMetaType::LongLong},
                                      {"hasMorePages", QMetaType::Bool}},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQChooseContactViewController(
            peopleOfResult(arguments.value(QStringLiteral("passengers"))), arguments.value(QStringLiteral("maxSelectedCount"), 1).toULongLong(),
            arguments.value(QStringLiteral("chooseType")).toLongLong());
        if (arguments.value(QStringLiteral("hasMorePages")).toBool())
            screen->setHasMorePages(true);
        QPointer<RQChooseContactViewController> opened(screen);
        screen->didFinishSelectBlock([opened](const QList<PassengerEntity> &people) {
            if (opened)
                RQScreenRegistry::handBack(opened, resultOfPeople(people));
        });
        return screen;
    });
}

QVariantList RQChooseContactViewController::resultOfPeople(const QList<PassengerEntity> &people)
{
    QVariantList rows;
    for (const PassengerEntity &person : people)
        rows.append(person.jsonDictionary().toVariantMap());
    return rows;
}

QList<PassengerEntity> RQChooseContactViewController::peopleOfResult(const QVariant &result)
{
    QList<PassengerEntity> people;
    for (const QVariant &value : result.toList()) {
        if (auto person = BaseEntity::dataWithJsonDictonary<PassengerEntity>(value.toMap()))
            people.append(*person);
    }
    return people;
}

void RQChooseContactViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(m_choice.title());
    // "确定" stands above the keyboard's bar while a name is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    tableView()->setSeparatorInset(QMarginsF(0, 0, 0, 0));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    if (m_choice.showsAddButton())
        setRightBarButtonWithTitle(QString(), QStringLiteral("contact_add"));
    if (hasMorePages().toBool()) {
        setRefreshingEnabled(true, RefreshHeader);
        setRefreshingEnabled(true, RefreshFooter);
    }
    m_searchBar = new RQContactSearchBar();
    m_searchBar->setPlaceholder(QStringLiteral("搜索%1").arg(m_choice.roleWord()));
    m_searchBar->resize(width() > 0 ? width() : 375, 44);
    connect(m_searchBar, &RQContactSearchBar::textChanged, this, &RQChooseContactViewController::searchTextChanged);
    connect(m_searchBar, &RQContactSearchBar::endedEditing, this, &RQChooseContactViewController::searchEnded);
    connect(m_searchBar, &RQContactSearchBar::cancelled, this, &RQChooseContactViewController::searchCancelled);
    setTopView(m_searchBar);
    setResignFirstResponderWhenTap(true);
    queryContactPersonWithKeyword(QString());
}

void RQChooseContactViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    if (m_searchBar)
        m_searchBar->stopSpinner();
}

void RQChooseContactViewController::queryContactPersonWithKeyword(const QString &keyword)
{
    m_searchBar->startSpinner();
    const quint64 pageIndex = m_dataSource.pageIndex();
    QPointer<RQChooseContactViewController> self(this);
    PassengerEntityListRequest::queryContactPersonKeyword(
        keyword, pageIndex, kPageSize, m_choice.chooseType(), this,
        [self, pageIndex](bool success, const PassengerEntityList &page, const RQError &error) {
            if (!self)
                return;
            self->m_searchBar->stopSpinner();
            if (success) {
                if (pageIndex == 1)
                    self->m_dataSource.dataList.clear();
                self->m_dataSource.dataList.append(page.dataList);
                self->m_dataSource.setTotalCount(page.totalCount());
                self->m_contactType = 101;
                self->m_choice.setRecordsPicks(true);
                if (!page.dataList.isEmpty())
                    self->m_dataSource.setPageIndex(pageIndex + 1);
                self->tableView()->reloadData();
                RQProgressHUB::dismiss();
            } else {
                RQProgressHUB::showWithText(error.domain());
            }
            self->endRefreshing();
            self->setTableViewBackgroundViewWithLoadingState(self->m_dataSource.dataList.isEmpty() ? RQWarningView::NoData
                                                                                                 : RQWarningView::Hidden);
            self->updateBottomButton();
        });
}

void RQChooseContactViewController::updateBottomButton()
{
    if (m_dataSource.dataList.isEmpty()) {
        if (m_hasBottomButton) {
            setBottomView(nullptr);
            m_hasBottomButton = false;
            updateSubviews();
        }
        return;
    }
    if (m_choice.maxSelectedCount() >= 2 && !m_hasBottomButton) {
        m_hasBottomButton = true;
        setBottomViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmBtnClick(); }, QString());
        if (bottomView())
            bottomView()->setObjectName(QStringLiteral("chooseContactConfirm"));
    }
}

void RQChooseContactViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    queryContactPersonWithKeyword(m_searchText);
}

void RQChooseContactViewController::searchTextChanged(const QString &text)
{
    m_dataSource.setPageIndex(1);
    m_searchText = text;
}

void RQChooseContactViewController::searchEnded()
{
    if (!m_searchText.isEmpty())
        queryContactPersonWithKeyword(m_searchText);
}

void RQChooseContactViewController::searchCancelled()
{
    m_searchText.clear();
    m_dataSource.setPageIndex(1);
}

int RQChooseContactViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQChooseContactViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                 const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    auto *cell = qobject_cast<RQContactCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQContactCell>()));
    if (!cell)
        cell = new RQContactCell();
    const PassengerEntity &person = m_dataSource.dataList.at(indexPath.row);
    cell->setEntity(person);
    cell->selectBtn()->setHidden(m_choice.maxSelectedCount() == 1);
    cell->setChosen(m_choice.isChosen(person));
    cell->setObjectName(QStringLiteral("contactRow_%1").arg(indexPath.row));
    return cell;
}

double RQChooseContactViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 68;
}

void RQChooseContactViewController::tableViewDidSelectRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (BaseTableViewCell *cell = table->cellForRowAtIndexPath(indexPath))
        cell->cancelSelectedCell();
    if (m_finished || indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return;
    const PassengerEntity person = m_dataSource.dataList.at(indexPath.row);
    if (m_choice.maxSelectedCount() == 1) {
        const std::optional<UserInfo> user = UserInfo::userInfo();
        const QString refusal = m_choice.chooseSingle(person, user ? user->employeeId : QString());
        if (!refusal.isEmpty()) {
            RQProgressHUB::showWithText(refusal);
            return;
        }
        m_finished = true;
        TravellerDelay::singleShot(this, 350, [this] {
            m_finished = false;
            confirmBtnClick();
        });
        return;
    }
    const QString refusal = m_choice.toggle(person);
    if (!refusal.isEmpty())
        RQProgressHUB::showWithText(refusal);
    table->reloadData();
}

void RQChooseContactViewController::confirmBtnClick()
{
    QString message;
    if (!m_choice.confirm(&message)) {
        RQProgressHUB::showWithText(message);
        return;
    }
    finishChoice();
}

void RQChooseContactViewController::handleSelectedPassengerDatas()
{
    for (const QString &message : m_choice.handleSelectedPassengerDatas())
        RQProgressHUB::showWithText(message);
}

void RQChooseContactViewController::finishChoice()
{
    if (!m_choice.tmpListArray().isEmpty()) {
        // Saved without waiting: the choice does not depend on it.
        QList<PassengerEntity> picked = m_choice.tmpListArray();
        PassengerEntityListRequest::saveToContactPersons(picked, QCoreApplication::instance(), {});
    }
    if (m_selectBlock)
        m_selectBlock(m_choice.passengerArray());
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RQChooseContactViewController::addContactSuccess(QObject *)
{
    // The new contact shows with the next load.
}

void RQChooseContactViewController::pressRightBarButton(QObject *)
{
    auto *form = new RQAddContactViewController();
    form->setTitle(QStringLiteral("添加%1").arg(m_choice.roleWord()));
    form->setDelegate(this);
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(form, true);
}

#include "moc_RQChooseContactViewController.cpp"
