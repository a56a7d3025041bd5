#pragma once

#include "NqTableViewCellDelegate.h"
#include "RQMessageCenterUnreadCellDelegate.h"
#include "RQPagedMessageListController.h"
#include "SegmentViewControllerDelegate.h"

#include <QPointer>

#include "RQSegmentedControl.h"
class SegmentViewController;

// One page of the notification centre: the unread messages (type 0) or the read ones (1). A tap
// on an unread message marks it read and opens the bill or trip plan it is about; the read page
// deletes single messages (swipe) or clears them all; the unread page marks them all read.
class MessageCenterViewController : public RQPagedMessageListController,
                                    public RQMessageCenterUnreadCellDelegate,
                                    public SegmentViewControllerDelegate,
                                    public NqTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit MessageCenterViewController(quint64 type = 0, QWidget *parent = nullptr);

    // The notification centre "通知中心": "未读通知" and "已读通知" under a segmented control,
    // "全部已读"/"全部清空" on the right, swiping between pages off.
    static SegmentViewController *segmentViewControllerExistTabBar(bool existTabBar);
    // Registers the notification centre with the screen registry.
    static void registerScreen();
    static inline const QString kScreenName = QStringLiteral("MessageCenterViewController");

    quint64 type() const { return m_type; }
    void setSegmentedControl(RQSegmentedControl *control) { m_segmentedControl = control; }

    // 1 mark read (unread page only), 2 delete.
    void updateMessageWithEntity(const RQMessageEntity &entity, quint64 changeType);
    void removeUnReadMessageUIWithEntity(const RQMessageEntity &entity);
    void pushViewControllerWithEntity(const RQMessageEntity &entity);
    void updateHeaderView();
    // "全部已读" on the unread page, "全部清空" on the read page; nothing on an empty page.
    void pressRightBarButton(QObject *sender) override;

    void segmentViewControllerDidSelectedIndex(SegmentViewController *controller, quint64 index) override;
    void messageCenterUnreadCellDidSelectType(RQMessageCenterUnreadCell *cell, quint64 type) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void requestPage(quint64 pageIndex, quint64 pageSize, RQMessageEntityList::ListBlock block) override;
    void pageShown() override { updateHeaderView(); }

private:
    quint64 m_type = 0;
    QPointer<RQSegmentedControl> m_segmentedControl;
};
