/*
 * Runs a grouped list whose rows are numeric kinds: sectionArray decides which kinds are listed,
 * and the other methods turn a kind into a title, a login rule or a page. A tap goes from index
 * path to kind, then either straight to viewControllerWithCellType and a push, or through the
 * login first. The header and footer follow the login state and are brought up to date by
 * reloadUI, which runs on each appearance, after logging in or out, after a new photo and when the
 * main page data changes. The section list is cached between appearances, so row counts and taps
 * are answered from the same list.
 */
#include "RQMyCenterViewController.h"

#include "BaseNavigationController.h"
#include "EnterpriseBusinessCardController.h"
#include "GdEffectHeaderView.h"
#include "RQAboutViewController.h"
#include "RQFeedbackViewController.h"
#include "RQOperationGuideViewController.h"
#include "RQPersonSettingViewController.h"
#include "LoginManager.h"
#include "MessageCenterViewController.h"
#include "ModuleManagementController.h"
#include "RQAppSettingViewController.h"
#include "ModuleManager.h"
#include "ModuleOpening.h"
#include "RQColor.h"
#include "RQIndexPath.h"
#include "RQLockScreens.h"
#include "RQMyCenterCell.h"
#include "RQMyMoreController.h"
#include "RQNotificationCenter.h"
#include "RQPersonHeadView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "UserInfo.h"
#include "UserMainPageData.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

constexpr int kPersonHeadHeight = 140;

} // namespace

RQMyCenterViewController::RQMyCenterViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("myCenter"));
}

RQMyCenterViewController::~RQMyCenterViewController()
{
    // The stretch effect is attached to the table in the same step that makes the head view, so a
    // live head view tells that there is something to detach.
    if (m_headView && tableView())
        GdEffectHeaderView::removeEffectKVO(tableView());
}

// Has to run before a row or the header is used, since viewControllerWithCellType finds pages by
// name in the registry. The factories ignore their arguments and make a new page at each call.
void RQMyCenterViewController::registerScreen()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kMyCenter, [](const QVariantMap &) -> BaseViewController * {
        return new RQMyCenterViewController();
    });
    RQScreenRegistry::registerScreen(kModuleManagementScreen, {}, [](const QVariantMap &) -> BaseViewController * {
        return new ModuleManagementController();
    });
    RQScreenRegistry::registerScreen(kAppSettingScreen, {}, [](const QVariantMap &) -> BaseViewController * {
        return new RQAppSettingViewController();
    });
    RQScreenRegistry::registerScreen(RQMyMoreController::kScreenName, {}, [](const QVariantMap &) -> BaseViewController * {
        return new RQMyMoreController();
    });
    RQScreenRegistry::registerScreen(kPersonSettingScreen, {}, [](const QVariantMap &) -> BaseViewController * {
        return new RQPersonSettingViewController();
    });
    RQScreenRegistry::registerScreen(kBusinessCardScreen, {}, [](const QVariantMap &) -> BaseViewController * {
        return new EnterpriseBusinessCardController();
    });
    RQScreenRegistry::registerScreen(RQMyMoreController::kFeedbackScreen, {}, [](const QVariantMap &) -> BaseViewController * {
        return new RQFeedbackViewController();
    });
    RQScreenRegistry::registerScreen(RQMyMoreController::kAboutScreen, {}, [](const QVariantMap &) -> BaseViewController * {
        return new RQAboutViewController();
    });
    RQScreenRegistry::registerScreen(RQMyMoreController::kOperationGuideScreen, {},
                                     [](const QVariantMap &) -> BaseViewController * {
                                         return new RQOperationGuideViewController();
                                     });
}

// Kinds without a row title, such as PersonSetting or the -1 of an index path outside the list,
// give an empty string.
QString RQMyCenterViewController::titleOfCellType(qint64 type)
{
    switch (type) {
    case PasswordManager:
        return QStringLiteral("密码管理");
    case ChangeDepartment:
        return QStringLiteral("切换部门");
    case BusinessCard:
        return QStringLiteral("企业名片");
    case ModuleManagement:
        return QStringLiteral("首页管理");
    case AppSetting:
        return QStringLiteral("商旅首页设置");
    case NoticeCentre:
        return QStringLiteral("通知中心");
    case More:
        return QStringLiteral("更多");
    default:
        return QString();
    }
}

bool RQMyCenterViewController::cellTypeNeedsLogin(qint64 type)
{
    // The test relies on the numeric order of the enum: 100 to 105 need a user, except 103. More
    // (106) is open to everyone, and PersonSetting (107) falls outside because
    // headViewActionBtnClick checks the login itself.
    return type >= PasswordManager && type <= NoticeCentre && type != ModuleManagement;
}

void RQMyCenterViewController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    // Reloading on this notification refreshes header, footer and rows but keeps the cached
    // section list; a change of departments shows at the next appearance.
    RQNotificationCenter::addObserver(this, &RQMyCenterViewController::reloadUI,
                                      QString::fromLatin1(kNotificationMainPageDataDidUpdate));
    setTitle(QStringLiteral("我的"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setupTableHeaderView();
    setupTableFooterView();
}

void RQMyCenterViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Departments may have changed since the last visit.
    m_sectionArrayBuilt = false;
    // Comes after the flag is cleared, so that the reload reads a newly built section list.
    reloadUI();
}

void RQMyCenterViewController::reloadUI()
{
    // Both setup calls can be repeated: they reuse the header and footer already in place and
    // change only what the login state requires.
    setupTableHeaderView();
    setupTableFooterView();
    tableView()->reloadData();
}

void RQMyCenterViewController::upLoadHeadImageSuccess()
{
    reloadUI();
}

const QList<QList<qint64>> &RQMyCenterViewController::sectionArray()
{
    // Each kind gets a section of its own. A user with several departments sees 101, 103, 106 in
    // sections 0, 1, 2; others see 103 and 106 in sections 0 and 1, so a section number alone does
    // not identify a kind.
    if (!m_sectionArrayBuilt) {
        // The other kinds are known to the mapping but not listed: the shells' menus open them.
        m_sectionArray.clear();
        if (UserInfo::isMultiDepartment())
            m_sectionArray.append(QList<qint64>{ChangeDepartment});
        m_sectionArray.append(QList<qint64>{ModuleManagement});
        m_sectionArray.append(QList<qint64>{More});
        m_sectionArrayBuilt = true;
    }
    return m_sectionArray;
}

qint64 RQMyCenterViewController::cellTypeWithIndexPath(const RQIndexPath &indexPath)
{
    // Out-of-range sections and rows end as -1, which matches no kind and therefore has no title,
    // needs no login and opens no page.
    return sectionArray().value(indexPath.section).value(indexPath.row, -1);
}

// Makes the page for a kind without showing it; the caller pushes it. An unknown kind returns null
// silently, while a known one the registry cannot make also shows the unavailable text.
BaseViewController *RQMyCenterViewController::viewControllerWithCellType(qint64 type)
{
    QString name;
    QVariantMap arguments;
    switch (type) {
    case PasswordManager:
        name = RQLockScreens::kPasswordManager;
        break;
    case ChangeDepartment:
        name = kChangeDepartScreen;
        break;
    case BusinessCard:
        name = kBusinessCardScreen;
        break;
    case ModuleManagement:
        name = kModuleManagementScreen;
        break;
    case AppSetting:
        name = kAppSettingScreen;
        break;
    case NoticeCentre:
        name = MessageCenterViewController::kScreenName;
        arguments.insert(QStringLiteral("existTabBar"), false);
        break;
    case More:
        name = RQMyMoreController::kScreenName;
        break;
    case PersonSetting:
        name = kPersonSettingScreen;
        break;
    default:
        return nullptr;
    }
    BaseViewController *screen = RQScreenRegistry::makeScreen(name, arguments);
    if (!screen)
        RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
    // The cast gives null for a null screen as well, so a failed creation passes through here. As
    // delegate, this page hears of a newly stored photo and redraws its header.
    if (auto *settings = qobject_cast<RQPersonSettingViewController *>(screen))
        settings->setDelegate(this);
    return screen;
}

void RQMyCenterViewController::openLoginViewControllerWithCellType(qint64 type)
{
    // The login can outlast this page, so the callback holds a guarded pointer and yields no
    // screen once the page is gone.
    QPointer<RQMyCenterViewController> guard(this);
    ModuleOpening::pushAfterLogin(this, [guard, type]() -> BaseViewController * {
        if (!guard)
            return nullptr;
        // Made inside the callback rather than beforehand, so the page is built after the login.
        // The reload then replaces the signed-out header and adds the logout footer.
        BaseViewController *screen = guard->viewControllerWithCellType(type);
        guard->reloadUI();
        return screen;
    });
}

void RQMyCenterViewController::headViewActionBtnClick()
{
    // Signed out, a tap on the header only opens the login; the settings page takes another tap
    // afterwards.
    if (!LoginManager::isLogin()) {
        LoginManager::openLoginViewControllerAtViewController(this);
        return;
    }
    BaseNavigationController *navigation = navigationController();
    if (BaseViewController *screen = viewControllerWithCellType(PersonSetting); screen && navigation)
        navigation->pushViewController(screen, true);
}

void RQMyCenterViewController::footBtnClick()
{
    // Logging out may take this page down with it, so the reload happens only if the page still
    // exists.
    QPointer<RQMyCenterViewController> guard(this);
    LoginManager::loginOutWithViewController(this);
    if (guard)
        guard->reloadUI();
}

void RQMyCenterViewController::setupTableHeaderView()
{
    // The head view is built once and placed in the stretching header's content view; later calls
    // skip to the login check and only swap what it shows.
    if (!m_headView) {
        m_headView = BaseView::xibView<RQPersonHeadView>();
        // A page that has no width yet falls back to 375; the layout below then fits the head view
        // to the header.
        m_headView->resize(width() > 0 ? width() : 375, kPersonHeadHeight);
        connect(m_headView->actionBtn(), &QPushButton::clicked, this, &RQMyCenterViewController::headViewActionBtnClick);
        // Pulled down at the top, the header stretches and the head view goes down with the list.
        GdEffectHeaderView *header = GdEffectHeaderView::addEffectHeaderView(tableView(), QImage(), kPersonHeadHeight, [] {});
        auto *layout = new QVBoxLayout(header->contentView());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_headView);
    }
    if (LoginManager::isLogin())
        m_headView->reloadData();
    else
        m_headView->showLoginOutUI();
}

// Signed out, any footer is removed. Signed in, an existing logout footer is kept, and otherwise
// one is made.
void RQMyCenterViewController::setupTableFooterView()
{
    QWidget *footer = tableView()->tableFooterView();
    if (!LoginManager::isLogin()) {
        if (footer)
            tableView()->setTableFooterView(nullptr);
        return;
    }
    // The object name marks the footer as already built; without this check each reload would make
    // another button.
    if (footer && footer->objectName() == QStringLiteral("logoutFooter"))
        return;
    setTableFooterViewButtonWithTitle(QStringLiteral("退出账号"), this, [this] { footBtnClick(); }, QString());
    // The pointer read above is stale once the helper has run, so the footer is fetched again
    // before it is named.
    if ((footer = tableView()->tableFooterView())) {
        footer->setObjectName(QStringLiteral("logoutFooter"));
        footer->show();
    }
}

int RQMyCenterViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(sectionArray().size());
}

int RQMyCenterViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    // A section past the end yields an empty list and so zero rows.
    return int(sectionArray().value(section).size());
}

BaseTableViewCell *RQMyCenterViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const qint64 type = cellTypeWithIndexPath(indexPath);
    // The row arrives with mark and count cleared, so only the kinds below that show one need to
    // touch them.
    RQMyCenterCell *cell = RQMyCenterCell::titledCell(table, titleOfCellType(type));
    if (type == ModuleManagement)
        cell->setNewImageHidden(!ModuleManager::isExistHiddenNew());
    else if (type == NoticeCentre)
        cell->reloadMsgNumLabelValue(UserMainPageData::share()->noticeCount);
    return cell;
}

double RQMyCenterViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQMyCenterViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 10;
}

QWidget *RQMyCenterViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    // The height has to agree with the 10 returned by tableViewHeightForHeaderInSection.
    return sectionGapView(width() > 0 ? width() : 375, 10);
}

void RQMyCenterViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 type = cellTypeWithIndexPath(indexPath);
    // Of the listed kinds only ChangeDepartment takes this way when signed out; ModuleManagement
    // and More open directly.
    if (!LoginManager::isLogin() && cellTypeNeedsLogin(type)) {
        openLoginViewControllerWithCellType(type);
        return;
    }
    BaseNavigationController *navigation = navigationController();
    // Checked before the page is made, so no page is created that nothing could push.
    if (!navigation)
        return;
    if (BaseViewController *screen = viewControllerWithCellType(type))
        navigation->pushViewController(screen, true);
}

#include "moc_RQMyCenterViewController.cpp"
