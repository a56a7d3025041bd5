/*
 * Shows the feature rows in a two-section grouped list and turns a chosen row into a screen on the
 * content stack of the enclosing side menu. viewDidLoad fills the two row-type lists, and the
 * section, row, cell and gap methods read them, so they must be filled before the table reloads. A
 * tap goes from index path to row type to a sideRowTarget entry, then through the login check to a
 * push and the hiding of the menu. The enclosing menu is found by walking up the parents, so a
 * choice pushes nothing unless this view lies inside one.
 */
#include "RQSideLeftTableViewController.h"

#include "BaseNavigationController.h"
#include "LoginManager.h"
#include "MessageCenterViewController.h"
#include "RQIndexPath.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQSideCell.h"
#include "RQSideHeaderView.h"
#include "RQSideMenuViewController.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "ThirdPartyManager.h"

#include <QPointer>

namespace {
// A QPointer turns null when the shell is destroyed elsewhere, for example by its parent, and the
// next share call then builds a new one.
QPointer<RQSideMenuViewController> g_sharedSideMenu;

// What choosing a row leads to. An empty screenName means there is nothing to open, an empty
// eventId means there is nothing to log, and needsLogin stays true unless an entry switches it
// off.
struct SideRowTarget
{
    QString screenName;
    QVariantMap arguments;
    QString eventId;
    QString eventLabel;
    bool needsLogin = true;
};

// A plain lookup without side effects. Entries that leave out the last value need a signed-in
// user; About and Manual pass false and open for anyone.
SideRowTarget sideRowTarget(qint64 type)
{
    using Row = RQSideLeftTableViewController;
    switch (type) {
    case Row::MySchedule:
        return {RQScreenRegistry::kTripPlanList, {}, QStringLiteral("enter_my_schedule"), QStringLiteral("（进入）我的行程")};
    case Row::MyBills:
        return {RQScreenRegistry::kBillList, {}, QStringLiteral("enter_my_billlist"), QStringLiteral("（进入）我的单据")};
    case Row::ExpenseAnalysis:
        return {RQScreenRegistry::kCostSelect, {}, QStringLiteral("enter_expense_analysis"), QStringLiteral("（进入）费用分析")};
    case Row::NotificationCentre:
        return {MessageCenterViewController::kScreenName, {{QStringLiteral("existTabBar"), false}},
                QStringLiteral("enter_notification_list"), QStringLiteral("（进入）通知中心")};
    case Row::Attachments:
        return {RQScreenRegistry::kReUploadBills, {}, QStringLiteral("enter_attachments_management"),
                QStringLiteral("（进入）附件管理")};
    case Row::MyOrders:
        return {RQScreenRegistry::kMyOrders, {}, QStringLiteral("enter_my_orders"), QStringLiteral("（进入）我的订单")};
    case Row::TaskDelegation:
        return {RQScreenRegistry::kTaskDelegation, {}, QString(), QString()};
    case Row::CopyTasks:
        return {RQScreenRegistry::kCopyTask, {}, QString(), QString()};
    case Row::About:
        return {QStringLiteral("RQAboutViewController"), {}, QStringLiteral("enter_about"), QStringLiteral("（进入）关于我们"), false};
    case Row::Feedback:
        return {QStringLiteral("RQFeedbackViewController"), {}, QStringLiteral("enter_feedback"), QStringLiteral("（进入）意见反馈")};
    case Row::Manual:
        return {QStringLiteral("RQOperationGuideViewController"), {}, QStringLiteral("enter_instruction_manual"),
                QStringLiteral("（进入）操作手册"), false};
    // An unknown type has empty names but keeps needsLogin true, so selectRowType still leads a
    // signed-out user to the login screen, while a signed-in one just sees the menu hide.
    default:
        return {};
    }
}
} // namespace

RQSideLeftTableViewController::RQSideLeftTableViewController(qint64, QWidget *parent)
    : BaseTableViewController(RQTableView::Grouped, parent)
{
    setObjectName(QStringLiteral("RQSideLeftTableViewController"));
}

RQSideMenuViewController *RQSideLeftTableViewController::shareMenuWithContentViewController(BaseNavigationController *content)
{
    if (!g_sharedSideMenu) {
        auto *menu = new RQSideMenuViewController();
        menu->setContentViewController(content);
        menu->setLeftMenuViewController(new RQSideLeftTableViewController());
        g_sharedSideMenu = menu;
    }
    return g_sharedSideMenu;
}

void RQSideLeftTableViewController::resetSharedMenu()
{
    // Deleting a null pointer does nothing and the QPointer clears itself, so repeated calls do no
    // harm.
    delete g_sharedSideMenu;
}

double RQSideLeftTableViewController::screenHeight()
{
    return RQScreen::mainScreenBounds().height();
}

void RQSideLeftTableViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // The lists come before the gap below because topGapOfTabelView counts their rows. Their order
    // is the order on screen.
    m_section1List = {MySchedule, MyBills, ExpenseAnalysis, NotificationCentre, Attachments, MyOrders, TaskDelegation, CopyTasks};
    m_section2List = {About, Feedback, Manual};
    // The menu's background picture shows through the whole pane.
    setAutoFillBackground(false);
    // The container's layoutPanes keeps a fixed frame that is not null instead of stretching the
    // pane to its own size.
    setFixedFrame(RQScreen::mainScreenBounds().toRect());
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A left inset far wider than the pane leaves no room for a separator line.
    tableView()->setSeparatorInset(QMarginsF(10000, 0, 0, 0));
    auto *gap = new QWidget();
    gap->setObjectName(QStringLiteral("sideTopGap"));
    gap->setFixedSize(320, qRound(topGapOfTabelView()));
    setTopView(gap);
    tableView()->reloadData();
}

void RQSideLeftTableViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // The count is zeroed before the reload, so the notification row loses its badge once nobody
    // is signed in. The container calls this method on each opening of the menu, which keeps the
    // badge current.
    if (!LoginManager::isLogin())
        RQUserDefaults::setNewMessageCount(0);
    tableView()->reloadData();
}

// Finds the nearest side-menu container above this view; a RootViewController matches too, being a
// subclass. The result is null until a container has taken this view as a pane, so callers must
// check it.
RQSideMenuViewController *RQSideLeftTableViewController::container() const
{
    for (QWidget *cursor = parentWidget(); cursor; cursor = cursor->parentWidget()) {
        if (auto *menu = qobject_cast<RQSideMenuViewController *>(cursor))
            return menu;
    }
    return nullptr;
}

qint64 RQSideLeftTableViewController::cellTypeWithIndexPath(const RQIndexPath &indexPath) const
{
    const QList<qint64> &list = indexPath.section == 0 ? m_section1List : m_section2List;
    if (indexPath.section > 1 || indexPath.row < 0 || indexPath.row >= list.size())
        return 0;
    return list.at(indexPath.row);
}

// Takes 45% of the height the rows and headers leave free, but at most 14% of the screen. With a
// height of 1000 and lists of 8 and 3 rows the content is 80 + 480 + 80 + 180 = 820, so the gap is
// 180 * 0.45 = 81, below the cap of 140. The shares 0.06 and 0.08 must match the row and header
// heights returned further down.
double RQSideLeftTableViewController::topGapOfTabelView() const
{
    const double h = screenHeight();
    double content = 0;
    for (const QList<qint64> *list : {&m_section1List, &m_section2List}) {
        if (!list->isEmpty())
            content += h * 0.08 + h * 0.06 * list->size();
    }
    return qMin((h - content) * 0.5 * 0.9, h * 0.14);
}

QString RQSideLeftTableViewController::titleOfRowType(qint64 type)
{
    switch (type) {
    case MySchedule: return QStringLiteral("我的行程");
    case MyBills: return QStringLiteral("我的单据");
    case ExpenseAnalysis: return QStringLiteral("费用分析");
    case NotificationCentre: return QStringLiteral("通知中心");
    case Attachments: return QStringLiteral("附件管理");
    case MyOrders: return QStringLiteral("我的订单");
    case TaskDelegation: return QStringLiteral("任务委托");
    case CopyTasks: return QStringLiteral("抄送任务");
    case About: return QStringLiteral("关于我们");
    case Feedback: return QStringLiteral("意见反馈");
    case Manual: return QStringLiteral("操作手册");
    default: return QString();
    }
}

QString RQSideLeftTableViewController::badgeTextOfCount(qint64 count)
{
    if (count < 1)
        return QString();
    if (count >= 100)
        return QStringLiteral("99+");
    return QString::number(count);
}

void RQSideLeftTableViewController::selectRowType(qint64 type)
{
    const SideRowTarget target = sideRowTarget(type);
    // Logged before the login check, so a choice that ends at the login screen is counted as well.
    if (!target.eventId.isEmpty())
        ThirdPartyManager::logEventID(target.eventId, target.eventLabel);
    BaseViewController *screen = nullptr;
    if (target.needsLogin && !LoginManager::isLogin()) {
        screen = RQScreenRegistry::makeScreen(RQScreenRegistry::kLogin);
    } else if (!target.screenName.isEmpty()) {
        screen = RQScreenRegistry::makeScreen(target.screenName, target.arguments);
        if (!screen)
            RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
    }
    RQSideMenuViewController *menu = container();
    BaseNavigationController *content = menu ? menu->contentViewController() : nullptr;
    // Without a content stack nobody would take ownership of the new screen, so it is deleted here
    // instead of leaking.
    if (screen) {
        if (content)
            content->pushViewController(screen, false);
        else
            screen->deleteLater();
    }
    if (menu)
        menu->hideMenuViewController();
}

int RQSideLeftTableViewController::numberOfSectionsInTableView(RQTableView *)
{
    return (m_section1List.isEmpty() ? 0 : 1) + (m_section2List.isEmpty() ? 0 : 1);
}

int RQSideLeftTableViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return int(section == 0 ? m_section1List.size() : m_section2List.size());
}

BaseTableViewCell *RQSideLeftTableViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<RQSideCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("RQSideCell")));
    if (!cell)
        cell = new RQSideCell();
    const qint64 type = cellTypeWithIndexPath(indexPath);
    cell->leftLabel()->setText(titleOfRowType(type));
    // The badge is set for every row, empty for the others, because a reused cell may still carry
    // the notification row's count.
    cell->setBadgeText(type == NotificationCentre ? badgeTextOfCount(RQUserDefaults::newMessageCount()) : QString());
    return cell;
}

double RQSideLeftTableViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return screenHeight() * 0.06;
}

double RQSideLeftTableViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return screenHeight() * 0.08;
}

double RQSideLeftTableViewController::tableViewHeightForFooterInSection(RQTableView *, int)
{
    // A tenth of a point leaves practically no gap below a section.
    return 0.1;
}

QWidget *RQSideLeftTableViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    auto *header = new RQSideHeaderView();
    if (section == 0)
        header->setImageAndText(QStringLiteral("home_side_Expand_icon"), QStringLiteral("扩展服务"));
    else
        header->setImageAndText(QStringLiteral("home_side_more_icon"), QStringLiteral("更多"));
    return header;
}

void RQSideLeftTableViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    selectRowType(cellTypeWithIndexPath(indexPath));
}

#include "moc_RQSideLeftTableViewController.cpp"
