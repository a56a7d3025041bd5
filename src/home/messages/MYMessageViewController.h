#pragma once

#include "NqTableViewCellDelegate.h"
#include "RQPagedMessageListController.h"

// "我的消息": one paged list of messages; a tap opens the bill as an approval task, a swipe
// offers "删除" and, on an unread message, "标记\n已读".
class MYMessageViewController : public RQPagedMessageListController, public NqTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit MYMessageViewController(QWidget *parent = nullptr);

    // Registers the list under the name the home page and the push routing open.
    static void registerScreen();

    // The swipe actions of a row: "删除" asks first, "标记\n已读" marks it read.
    void deleteMessage(const RQMessageEntity &entity);
    void markMessageRead(const RQMessageEntity &entity);
    // The message's section leaves the list, its row sliding out to the right.
    void removeMessageSection(const QString &ids);
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void requestPage(quint64 pageIndex, quint64 pageSize, RQMessageEntityList::ListBlock block) override;
};
