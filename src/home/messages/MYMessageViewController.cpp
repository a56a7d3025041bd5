#include "MYMessageViewController.h"

#include "RQAlertView.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "NqUtilityButtons.h"
#include "QrnOverlay.h"
#include "RQIndexPath.h"
#include "RQColor.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQProgressHUB.h"
#include "RQBillScreenRoute.h"
#include "RQScreenRegistry.h"
#include "UserInfo.h"

#include <QPointer>

namespace {

constexpr double kMyMessageRowHeight = 108;
// A deleted row slides out to the right in the time the list's own animations take.
constexpr int kRowSlideOutMs = 300;

// The swipe actions of a row, right to left: "删除", then "标记\n已读" on an unread message.
QList<RQBaseButton *> myMessageButtons(bool unread)
{
    QList<RQBaseButton *> buttons;
    if (unread)
        NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("标记\n已读"), QColor(251, 154, 46));
    NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("删除"), QColor(251, 70, 76));
    return buttons;
}

} // namespace

MYMessageViewController::MYMessageViewController(QWidget *parent) : RQPagedMessageListController(parent)
{
    setObjectName(QStringLiteral("myMessages"));
    setTitle(QStringLiteral("我的消息"));
}

void MYMessageViewController::registerScreen()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kMessageList, [](const QVariantMap &) { return new MYMessageViewController(); });
}

void MYMessageViewController::viewDidLoad()
{
    RQPagedMessageListController::viewDidLoad();
    tableView()->setRowHeight(kMyMessageRowHeight);
}

void MYMessageViewController::requestPage(quint64 pageIndex, quint64 pageSize, RQMessageEntityList::ListBlock block)
{
    RQMessageEntityList::requestMyMessageListWithpageIndex(pageIndex, pageSize, this, std::move(block));
}

BaseTableViewCell *MYMessageViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    RQMessageEntity *shown = shownMessageAt(indexPath);
    if (!shown)
        return nullptr;
    const RQMessageEntity &entity = *shown;
    RQMessageCenterUnreadCell *cell = reusedMessageCell(table);
    const bool unread = entity.isUnread();
    if (!cell) {
        cell = new RQMessageCenterUnreadCell(table, myMessageButtons(unread));
    } else if (cell->rightUtilityButtons().size() != (unread ? 2 : 1)) {
        cell->setRightUtilityButtons(myMessageButtons(unread));
        cell->reloadUtilityButtons();
    }
    cell->setMessageDelegate(nullptr);
    cell->setDelegate(this);
    cell->setDataSource(entity);
    return cell;
}

double MYMessageViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return kMyMessageRowHeight;
}

void MYMessageViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.dataList.size())
        return;
    const RQMessageEntity &entity = m_dataSource.dataList.at(indexPath.section);
    // The bill document as an approval task; the message stays unread.
    RQBillScreenRoute::document({{QStringLiteral("billId"), entity.main_id},
                                 {QStringLiteral("type"), 3},
                                 {QStringLiteral("pageStatus"), QStringLiteral("flowTask")},
                                 {QStringLiteral("nodeId"), entity.nodeId}})
        .push(navigationController());
}

void MYMessageViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index)
{
    auto *row = qobject_cast<RQMessageCenterUnreadCell *>(cell);
    if (!row)
        return;
    if (index == 0)
        deleteMessage(row->dataSource());
    else if (index == 1)
        markMessageRead(row->dataSource());
}

void MYMessageViewController::deleteMessage(const RQMessageEntity &entity)
{
    QPointer<MYMessageViewController> self(this);
    const QString ids = entity.ID;
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("请确认删除"), QStringLiteral("取消"), QStringLiteral("确认"),
        [self, ids](AlertAction *) {
            if (!self)
                return;
            RQProgressHUB::showLoadingWithText(QString());
            RQMessageEntity::requestDeleteUserNoticeRefUserById(
                ids, self, [self, ids](bool success, const QJsonValue &, const RQError &error) {
                    if (!RQProgressHUB::endRequest(success, error))
                        return;
                    if (!self)
                        return;
                    self->removeMessageSection(ids);
                });
        });
    alert->setObjectName(QStringLiteral("deleteMessageAlert"));
    alert->messageLabel()->setAlignment(Qt::AlignCenter);
    alert->show();
}

void MYMessageViewController::removeMessageSection(const QString &ids)
{
    // The section goes without a reload of the list: its row slides out to the right first.
    QPointer<MYMessageViewController> self(this);
    const auto remove = [self, ids] {
        if (!self)
            return;
        self->m_dataSource.removeMyInvoiceEntityById(ids);
        self->tableView()->reloadData();
        if (self->m_dataSource.dataList.isEmpty())
            self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
    };
    qsizetype section = -1;
    for (qsizetype i = 0; i < m_dataSource.dataList.size(); ++i) {
        if (m_dataSource.dataList.at(i).ID == ids) {
            section = i;
            break;
        }
    }
    QPointer<BaseTableViewCell> row =
        section >= 0 ? tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, int(section))) : nullptr;
    if (!row || !row->isVisible()) {
        remove();
        return;
    }
    const QRect from = row->geometry();
    const QRect to = from.translated(from.width(), 0);
    QrnOverlay::animate(
        this, kRowSlideOutMs,
        [row, from, to](double t) {
            if (row)
                row->setGeometry(QrnOverlay::lerp(from, to, t));
        },
        remove);
}

void MYMessageViewController::markMessageRead(const RQMessageEntity &entity)
{
    QPointer<MYMessageViewController> self(this);
    RQProgressHUB::showLoadingWithText(QString());
    RQMessageEntity::requestChangeUserNoticeStatusById(entity.ID, this,
                                                       [self](bool success, const QJsonValue &, const RQError &error) {
                                                           if (!RQProgressHUB::endRequest(success, error))
                                                               return;
                                                           if (self)
                                                               self->requestData();
                                                       });
}

#include "moc_MYMessageViewController.cpp"
