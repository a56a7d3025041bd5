/*
 * Runs the personal-centre pane as a table whose rows are type values held in m_dataArray.
 * updateCellTypes fills that list when the view loads and again on a login-success notification,
 * and the table callbacks read it to draw a row or act on a tap. A tap is turned into a screen
 * name and an optional event, and the screen made for it goes onto the content stack of the
 * enclosing side menu. That menu is looked up through the parent widgets at each use, so no
 * pointer to it is kept.
 */
#include "RQPersonalCenterViewController.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "LoginManager.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQIndexPath.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQSideMenuViewController.h"
#include "RQTableView.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QLabel>

namespace {
// What a tap on a row leads to. An empty screenName means there is nothing to open, and an empty
// eventId means no event is logged.
struct PersonalRowTarget
{
    QString screenName;
    QString eventId;
    QString eventLabel;
};

PersonalRowTarget personalRowTarget(qint64 type)
{
    using Row = RQPersonalCenterViewController;
    switch (type) {
    case Row::PersonSetting:
        return {QStringLiteral("RQPersonSettingViewController"), QStringLiteral("enter_user_settings"), QStringLiteral("（进入）个人设置")};
    case Row::AppSetting:
        return {QStringLiteral("RQAppSettingViewController"), QStringLiteral("enter_application_settings"),
                QStringLiteral("（进入）应用设置")};
    case Row::PasswordManager:
        return {QStringLiteral("RQPwdManagerController"), QStringLiteral("enter_update_password"), QStringLiteral("（进入）密码管理")};
    case Row::ChangeDepartment:
        return {QStringLiteral("RQChangeDepartViewController"), QStringLiteral("enter_switch_department"),
                QStringLiteral("（进入）切换部门")};
    case Row::BusinessCard:
        return {QStringLiteral("EnterpriseBusinessCardController"), QString(), QString()};
    default:
        return {};
    }
}
} // namespace

RQPersonalCenterViewController::RQPersonalCenterViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQPersonalCenterViewController"));
}

// Both offsets and both reductions derive from the screen's width. A 400 x 800 screen gives x 120,
// y 180, width 280 and height 680, so the left 30 percent stays uncovered.
QRect RQPersonalCenterViewController::paneFrameForScreen(const QSizeF &screen)
{
    const double w = screen.width();
    const double h = screen.height();
    return QRectF(w * 0.3, w * 0.45, w - w * 0.3, h - w * 0.3).toRect();
}

void RQPersonalCenterViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // The department row depends on UserInfo, so the rows are rebuilt after a login; the direct
    // call below fills the table without waiting for one.
    RQNotificationCenter::addObserver(this, &RQPersonalCenterViewController::updateCellTypes,
                                      QString::fromLatin1(kNotificationKeyLoginSuccess));
    updateCellTypes();
    initViews();
}

// Starts from a fresh list, so repeated calls add no duplicates. A row's position is not its type:
// for a user of one department the list is 0, 1, 2, 4, so row 3 is BusinessCard. Code that has a
// row index must go through m_dataArray.
void RQPersonalCenterViewController::updateCellTypes()
{
    m_dataArray = {PersonSetting, AppSetting, PasswordManager};
    if (UserInfo::isMultiDepartment())
        m_dataArray << ChangeDepartment;
    m_dataArray << BusinessCard;
    tableView()->reloadData();
}

void RQPersonalCenterViewController::initViews()
{
    setTitle(QStringLiteral("个人中心"));
    // The QPointer turns null when this pane is destroyed, so a late click on the footer button
    // does nothing.
    QPointer<RQPersonalCenterViewController> guard(this);
    setTableFooterViewButtonWithTitle(QStringLiteral("退出账号"), this, [guard] {
        if (guard)
            guard->exitBtnClick();
    }, QString());
    setFixedFrame(paneFrameForScreen(RQScreen::mainScreenBounds().size()));
    setGeometry(fixedFrame());
    // The menu's background picture shows through.
    setAutoFillBackground(false);
    tableView()->setBackgroundColor(Qt::transparent);
    if (QWidget *footer = tableView()->tableFooterView())
        footer->setAutoFillBackground(false);
}

// Finds the nearest enclosing side menu by walking up the parents. The result is null when the
// pane lies in none, so callers must check it.
RQSideMenuViewController *RQPersonalCenterViewController::container() const
{
    for (QWidget *cursor = parentWidget(); cursor; cursor = cursor->parentWidget()) {
        if (auto *menu = qobject_cast<RQSideMenuViewController *>(cursor))
            return menu;
    }
    return nullptr;
}

// The menu is told to hide before the logout starts; a pane outside a menu still logs out.
void RQPersonalCenterViewController::exitBtnClick()
{
    if (RQSideMenuViewController *menu = container())
        menu->hideMenuViewController();
    LoginManager::loginOutWithViewController(this);
    ThirdPartyManager::logEventID(QStringLiteral("operation_logoutoperation_bill_end"), QStringLiteral("退出账号"));
}

QString RQPersonalCenterViewController::titleOfRowType(qint64 type)
{
    switch (type) {
    case PersonSetting: return QStringLiteral("个人设置");
    case AppSetting: return QStringLiteral("应用设置");
    case PasswordManager: return QStringLiteral("密码管理");
    case ChangeDepartment: return QStringLiteral("切换部门");
    case BusinessCard: return QStringLiteral("企业名片");
    default: return QString();
    }
}

QString RQPersonalCenterViewController::iconOfRowType(qint64 type)
{
    switch (type) {
    case PersonSetting: return QStringLiteral("p_personal");
    case AppSetting: return QStringLiteral("p_set");
    case PasswordManager: return QStringLiteral("p_pwd");
    case ChangeDepartment:
    case BusinessCard: return QStringLiteral("p_switch");
    default: return QString();
    }
}

void RQPersonalCenterViewController::selectRowType(qint64 type)
{
    const PersonalRowTarget target = personalRowTarget(type);
    if (target.screenName.isEmpty())
        return;
    if (!target.eventId.isEmpty())
        ThirdPartyManager::logEventID(target.eventId, target.eventLabel);
    RQSideMenuViewController *menu = container();
    if (menu)
        menu->hideMenuViewController();
    // By now the event is logged and the menu told to hide, so both happen even when no screen can
    // be made and the user sees only the unavailable text.
    BaseViewController *screen = RQScreenRegistry::makeScreen(target.screenName);
    if (!screen) {
        RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
        return;
    }
    // Without a content stack nothing takes over the new screen, so it is deleted here rather than
    // leaked.
    BaseNavigationController *content = menu ? menu->contentViewController() : nullptr;
    if (content)
        content->pushViewController(screen, false);
    else
        screen->deleteLater();
}

int RQPersonalCenterViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int RQPersonalCenterViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataArray.size());
}

BaseTableViewCell *RQPersonalCenterViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("PersonalCell"));
    // A reused cell keeps its styling, icon label and accessory from its first use; only the title
    // and picture below are set for each row.
    if (!cell) {
        cell = new BaseTableViewCell(QStringLiteral("PersonalCell"));
        cell->setAutoFillBackground(false);
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
        cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
        cell->textLabel()->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
        // The icon sits in the indent before the title.
        cell->textLabel()->setIndent(30);
        auto *icon = new QLabel(cell);
        // The findChild call below uses this name to get the icon back from a reused cell.
        icon->setObjectName(QStringLiteral("imageView"));
        icon->setGeometry(15, 15, 20, 20);
        icon->setScaledContents(true);
        auto *accessory = new QLabel();
        accessory->setPixmap(RQImage::pixmapNamed(QStringLiteral("side_more")));
        cell->setAccessoryView(accessory);
    }
    // An index outside the list becomes -1, which matches no row type, so the title and icon name
    // come out empty.
    const qint64 type = indexPath.row >= 0 && indexPath.row < m_dataArray.size() ? m_dataArray.at(indexPath.row) : -1;
    cell->textLabel()->setText(titleOfRowType(type));
    if (auto *icon = cell->findChild<QLabel *>(QStringLiteral("imageView")))
        icon->setPixmap(RQImage::pixmapNamed(iconOfRowType(type)));
    return cell;
}

double RQPersonalCenterViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

double RQPersonalCenterViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 0;
}

void RQPersonalCenterViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < m_dataArray.size())
        selectRowType(m_dataArray.at(indexPath.row));
}

#include "moc_RQPersonalCenterViewController.cpp"
