#include "MessageCenterViewController.h"

#include "RQAlertView.h"
#include "RQBillScreenRoute.h"
#include "AlertViewController.h"
#include "InvoiceEntity.h"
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
    : RQPagedMessageListController(parent), m_type(type)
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
    RQScreenRegistry::registerScreen(kScreenName, {{"existTabBar", QMetaType::Bool}}, [](const QVariantMap &arguments) -> BaseViewController * {
        return segmentViewControllerExistTabBar(arguments.value(QStringLiteral("existTabBar")).toBool());
    });
}

void MessageCenterViewController::viewDidLoad()
{
    RQPagedMessageListController::viewDidLoad();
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
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyLoginSuccess),
                                      [this](const RQNotification &) { requestData(); });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyLoginOut), [this](const RQNotification &) {
        m_dataSource.dataList.clear();
        m_dataSource.setTotalCount(0);
        tableView()->reloadData();
        updateHeaderView();
    });
}

void MessageCenterViewController::requestPage(quint64 pageIndex, quint64 pageSize, RQMessageEntityList::ListBlock block)
{
    RQMessageEntityList::requestMessageListWithType(m_type, pageIndex, pageSize, this, std::move(block));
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

BaseTableViewCell *MessageCenterViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    RQMessageEntity *shown = shownMessageAt(indexPath);
    if (!shown)
        return nullptr;
    const RQMessageEntity &entity = *shown;
    RQMessageCenterUnreadCell *cell = reusedMessageCell(table);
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
    if (bill.isTripPlan())
        RQBillScreenRoute::tripPlan(bill.billNo).push(navigation);
    else
        RQBillScreenRoute::listedBill(bill.billNo, bill.billId, 3).push(navigation);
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
