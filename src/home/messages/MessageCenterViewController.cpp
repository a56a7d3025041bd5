#include "MessageCenterViewController.h"

#include "RQAlertView.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BaseSectionHeaderView.h"
#include "NqUtilityButtons.h"
#include "RQColor.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSegmentedControl.h"
#include "SegmentViewController.h"
#include "RQUserDefaults.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QPointer>

namespace {
// The read page reloads when the unread page has marked a message read.
constexpr char kNotitficationUpdateMessage[] = "kNotitficationUpdateMessage";
} // namespace

MessageCenterViewController::MessageCenterViewController(quint64 type, QWidget *parent)
    : BaseTableViewController(parent), m_type(type)
{
    setObjectName(type == 0 ? QStringLiteral("unreadMessagePage") : QStringLiteral("readMessagePage"));
}

SegmentViewController *MessageCenterViewController::segmentViewControllerExistTabBar(bool existTabBar)
{
    auto *unread = new MessageCenterViewController(0);
    unread->setTitle(QStringLiteral("未读通知"));
    auto *read = new MessageCenterViewController(1);
    read->setTitle(QStringLiteral("已读通知"));
    auto *container = new SegmentViewController();
    container->setObjectName(QStringLiteral("messageCenter"));
    container->setIsExistTabBar(existTabBar);
    container->setTitle(QStringLiteral("通知中心"));
    container->setViewControllers({unread, read});
    container->setDelegateArray({unread, read});
    unread->setSegmentedControl(container->segmentControl());
    read->setSegmentedControl(container->segmentControl());
    container->segmentControl()->setBackgroundColor(RQColor::clearColor());
    QPalette p = container->palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    container->setPalette(p);
    container->setRightBarButtonWithTarget(unread, QStringLiteral("全部已读"), QString());
    container->setScrollEnable(false);
    return container;
}

void MessageCenterViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, [](const QVariantMap &arguments) -> BaseViewController * {
        return segmentViewControllerExistTabBar(arguments.value(QStringLiteral("existTabBar")).toBool());
    });
}

void MessageCenterViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    // A user may keep thousands of messages: only the rows near the screen exist.
    tableView()->setReusesRows(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(p);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { requestData(); });

    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyRemoteNotification),
                                      [this](const RQNotification &) { reloadUIDataWithLazzyLoadingAtPageIndex(1); });
    if (m_type == 1) {
        RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotitficationUpdateMessage),
                                          [this](const RQNotification &) { reloadUIDataWithLazzyLoadingAtPageIndex(1); });
    }
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged), [this](const RQNotification &) {
        m_dataSource.setPageIndex(1);
        reloadUIDataWithLoadingAnimation(true);
    });
    RQNotificationCenter::addObserver(this, &MessageCenterViewController::requestData,
                                      QString::fromLatin1(kNotificationKeyLoginSuccess));
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyLoginOut), [this](const RQNotification &) {
        m_dataSource.dataList.clear();
        m_dataSource.setTotalCount(0);
        tableView()->reloadData();
        updateHeaderView();
    });
    requestData();
}

void MessageCenterViewController::requestData()
{
    reloadUIDataWithLazzyLoadingAtPageIndex(1);
}

void MessageCenterViewController::reloadUIDataWithLazzyLoadingAtPageIndex(quint64 pageIndex)
{
    if (isRefreshingOrLoadingState() || !UserInfo::isLogin())
        return;
    m_dataSource.setPageIndex(pageIndex);
    reloadUIDataWithLoadingAnimation(true);
}

void MessageCenterViewController::reloadUIDataWithLoadingAnimation(bool animated)
{
    if (animated)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const quint64 pageIndex = m_dataSource.pageIndex();
    QPointer<MessageCenterViewController> self(this);
    RQMessageEntityList::requestMessageListWithType(
        m_type, pageIndex, m_dataSource.pageSize(), this,
        [self, pageIndex](bool success, const std::optional<RQMessageEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                if (pageIndex > 1)
                    self->m_dataSource.addDataListFromEntityList(*list);
                else
                    self->m_dataSource = *list;
                self->m_dataSource.setPageIndex(pageIndex + 1);
                self->tableView()->reloadData();
            }
            self->showLoadResult(success, error);
        });
}

void MessageCenterViewController::showLoadResult(bool success, const RQError &error)
{
    endRefreshing();
    if (!success && error.code() == -999) {
        // A reply from before a logout: the page was emptied and stays so.
        setTableViewBackgroundViewWithLoadingState(m_dataSource.dataList.isEmpty() ? RQWarningView::NoData
                                                                                    : RQWarningView::Hidden);
    } else if (!m_dataSource.dataList.isEmpty()) {
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
    } else if (success) {
        setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
    } else {
        // A server refusal shows its message and a network failure its own state, never "no data".
        setTableViewBackgroundViewWithError(error);
    }
    updateHeaderView();
}

void MessageCenterViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

void MessageCenterViewController::updateHeaderView()
{
    if (!m_segmentedControl)
        return;
    const int index = m_type == 0 ? 0 : 1;
    const QString text = m_dataSource.totalCount() > 0
                             ? QStringLiteral("%1(%2)").arg(title()).arg(qint64(m_dataSource.totalCount()))
                             : title();
    m_segmentedControl->setTitleForSegmentAtIndex(text, index);
}

void MessageCenterViewController::segmentViewControllerDidSelectedIndex(SegmentViewController *controller, quint64 index)
{
    const QList<BaseViewController *> pages = controller->viewControllers();
    auto *page = qobject_cast<MessageCenterViewController *>(pages.value(int(index)));
    if (!page || page != this)
        return;
    controller->setRightBarButtonWithTarget(page, page->type() == 1 ? QStringLiteral("全部清空") : QStringLiteral("全部已读"),
                                            QString());
}

int MessageCenterViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.dataList.size());
}

int MessageCenterViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *MessageCenterViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.dataList.size())
        return nullptr;
    RQMessageEntity &entity = m_dataSource.dataList[indexPath.section];
    entity.replaceLastText();
    auto *cell = static_cast<RQMessageCenterUnreadCell *>(
        table->dequeueReusableCellWithIdentifier(RQMessageCenterUnreadCell::reuseIdentifierName()));
    if (!cell) {
        // Only the read page lets a message be deleted by swiping.
        QList<RQBaseButton *> right;
        if (m_type == 1)
            NqUtilityButtons::addUtilityButtonWithColor(right, QColor(251, 70, 76), QStringLiteral("删除"));
        cell = new RQMessageCenterUnreadCell(table, right);
    }
    cell->setMessageDelegate(this);
    cell->setDelegate(this);
    cell->setDataSource(entity);
    return cell;
}

double MessageCenterViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.dataList.size())
        return 0;
    RQMessageEntity entity = m_dataSource.dataList.at(indexPath.section);
    entity.replaceLastText();
    return RQMessageCenterUnreadCell::heightForEntity(entity, table->viewport()->width());
}

double MessageCenterViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 0 : 10;
}

QWidget *MessageCenterViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (section == 0)
        return nullptr;
    return BaseView::xibView<BaseSectionHeaderView>();
}

void MessageCenterViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.dataList.size())
        return;
    const RQMessageEntity entity = m_dataSource.dataList.at(indexPath.section);
    if (m_type == 0)
        ThirdPartyManager::logEventID(QStringLiteral("operation_notice_read"), QStringLiteral("单个通知已读"));
    updateMessageWithEntity(entity, 1);
    if (!entity.isInvoiceCertificate())
        pushViewControllerWithEntity(entity);
}

void MessageCenterViewController::pushViewControllerWithEntity(const RQMessageEntity &entity)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    InvoiceEntity bill;
    bill.billNo = entity.billnumber;
    bill.billId = entity.billId;
    bill.tmId = entity.tmId;
    if (bill.isTripPlan()) {
        RQScreenRegistry::pushScreen(navigation, RQScreenRegistry::kTripPlan,
                                     {{QStringLiteral("billNumber"), bill.billNo}, {QStringLiteral("mode"), 0}});
        return;
    }
    RQScreenRegistry::pushScreen(navigation, RQScreenRegistry::kBillReimbursement,
                                 {{QStringLiteral("billNumber"), bill.billNo},
                                  {QStringLiteral("billId"), bill.billId},
                                  {QStringLiteral("tmId"), bill.tmId},
                                  {QStringLiteral("mode"), 3}});
}

void MessageCenterViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    auto *row = qobject_cast<RQMessageCenterUnreadCell *>(cell);
    if (!row || m_type != 1)
        return;
    ThirdPartyManager::logEventID(QStringLiteral("operation_notice_delete"), QStringLiteral("单个通知删除"));
    updateMessageWithEntity(row->dataSource(), 2);
}

void MessageCenterViewController::messageCenterUnreadCellDidSelectType(RQMessageCenterUnreadCell *cell, quint64)
{
    if (m_type == 0 && cell)
        updateMessageWithEntity(cell->dataSource(), 1);
}

void MessageCenterViewController::updateMessageWithEntity(const RQMessageEntity &entity, quint64 changeType)
{
    QPointer<MessageCenterViewController> self(this);
    if (changeType == 1) {
        if (m_type == 1)
            return;
        RQMessageEntity::requestUpdateNoticeStatusWithMsgId(
            entity.ID, this, [self, entity](bool success, const QJsonValue &, const RQError &) {
                if (!success || !self)
                    return;
                RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotitficationUpdateMessage));
                self->removeUnReadMessageUIWithEntity(entity);
                self->updateHeaderView();
                self->tableView()->reloadData();
            });
        return;
    }
    if (changeType != 2)
        return;
    RQProgressHUB::showLoadingWithText(QStringLiteral("删除中..."));
    RQMessageEntity::requestDeleteNoticeWithMsgId(entity.ID, this,
                                                  [self, entity](bool success, const QJsonValue &, const RQError &error) {
                                                      if (success && self) {
                                                          self->removeUnReadMessageUIWithEntity(entity);
                                                          self->updateHeaderView();
                                                          self->tableView()->reloadData();
                                                      }
                                                      RQProgressHUB::showWithText(error.domain());
                                                  });
}

void MessageCenterViewController::removeUnReadMessageUIWithEntity(const RQMessageEntity &entity)
{
    // The held record of that message (a row may hold a copy that differs in what it shows).
    for (const RQMessageEntity &held : std::as_const(m_dataSource.dataList)) {
        if (held.ID == entity.ID) {
            m_dataSource.removeEntity(RQMessageEntity(held));
            break;
        }
    }
    // The stored count is the unread total after this message, so it never counts one too many.
    if (m_type == 0)
        RQUserDefaults::setNewMessageCount(qint64(m_dataSource.totalCount()));
    if (m_dataSource.totalCount() > 0 && m_dataSource.dataList.isEmpty())
        reloadUIDataWithLazzyLoadingAtPageIndex(1);
    if (m_dataSource.totalCount() == 0)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
}

void MessageCenterViewController::pressRightBarButton(QObject *)
{
    if (m_dataSource.dataList.isEmpty())
        return;
    QPointer<MessageCenterViewController> self(this);
    if (m_type == 0) {
        ThirdPartyManager::logEventID(QStringLiteral("operation_notice_allread"), QStringLiteral("全部已读"));
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请稍候..."));
        RQMessageEntity::requestUpdateNoticeStatusWithMsgId(std::nullopt, this,
                                                            [self](bool success, const QJsonValue &, const RQError &error) {
                                                                if (success && self) {
                                                                    RQNotificationCenter::postNotificationName(
                                                                        QString::fromLatin1(kNotitficationUpdateMessage));
                                                                    self->reloadUIDataWithLazzyLoadingAtPageIndex(1);
                                                                }
                                                                RQProgressHUB::showWithText(error.domain());
                                                            });
        return;
    }
    ThirdPartyManager::logEventID(QStringLiteral("operation_notice_alldelete"), QStringLiteral("全部清空"));
    AlertAction *cancel = AlertAction::actionWithTitle(QStringLiteral("取消"), AlertAction::StylePlain, nullptr);
    AlertAction *clear = AlertAction::actionWithTitle(QStringLiteral("清空"), AlertAction::StylePlain, [self](AlertAction *) {
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请稍候..."));
        RQMessageEntity::requestDeleteNoticeWithMsgId(std::nullopt, self,
                                                      [self](bool success, const QJsonValue &, const RQError &error) {
                                                          if (success && self)
                                                              self->reloadUIDataWithLazzyLoadingAtPageIndex(1);
                                                          RQProgressHUB::showWithText(error.domain());
                                                      });
    });
    AlertViewController *alert =
        AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("清空全部已读通知？"), {cancel, clear});
    alert->setObjectName(QStringLiteral("clearReadMessagesAlert"));
    alert->messageLabel()->setAlignment(Qt::AlignCenter);
    alert->show();
}

#include "moc_MessageCenterViewController.cpp"
