#include "HomeViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "BookingDefaultDisplay.h"
#include "LoginManager.h"
#include "MessageCenterViewController.h"
#include "PushService.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQNavigationBar.h"
#include "RQHTTPManager.h"
#include "RQHTTPRequestHome.h"
#include "RQImage.h"
#include "RQLayoutButton.h"
#include "RQNotificationCenter.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQUserDefaults.h"
#include "RQEntranceGuard.h"
#include "RootViewController.h"
#include "ThirdPartyManager.h"
#include "TripRemindView.h"
#include "UserBusiessInfoRequest.h"
#include "UserMainPageData.h"
#include "UserPermissionCheck.h"
#include "YbCycleScroll.h"

#include <QLabel>
#include <QTimer>

namespace {
// Seconds since 1970 of the last refresh, shared by every home screen of this shell.
double g_homeLastRequestTime = 0;
constexpr double kHomeRefreshInterval = 5.0;

QSize homeScreenSize()
{
    return RQScreen::mainScreenBounds().size().toSize();
}
} // namespace

HomeViewController::HomeViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("HomeViewController"));
}

void HomeViewController::initiliazer()
{
    BaseViewController::initiliazer();
}

void HomeViewController::resetLastRequestTime()
{
    g_homeLastRequestTime = 0;
}

int HomeViewController::carouselHeightForScreen(const QSize &screen)
{
    if (screen.height() == 480)
        return 480 - 64 - 196;
    const QImage picture = RQImage::imageNamed(QStringLiteral("gg-1"));
    if (picture.isNull() || picture.width() == 0)
        return 0;
    return qRound(screen.width() * double(picture.height()) / picture.width());
}

void HomeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupNavigationBar();
    setupCarousel();
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyRemoteNotification),
                                      [](const RQNotification &) {});
    setupEntryButtons();
    m_tripRemindArray.clear();

    RQNotificationCenter::addObserver(this, &HomeViewController::requestData, QString::fromLatin1(kNotificationKeyLoginSuccess));
    RQNotificationCenter::addObserver(this, &HomeViewController::requestData, QString::fromLatin1(kNotificationKeyLoginOut));
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTickOffUser), [this](const RQNotification &) {
        showTickOffUserAlertViewWithMessage(QStringLiteral("\n其他设备登录了此账号，您已被迫下线\n"));
    });
    RQNotificationCenter::addObserver(this, &HomeViewController::applicationBecomeActive,
                                      QString::fromLatin1(kApplicationDidBecomeActiveNotification));
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyTokenInvalid),
                                      [this](const RQNotification &note) { showTickOffUserAlertViewWithMessage(note.object); });
    RQNotificationCenter::addObserver(this, &HomeViewController::notificationLoginOutAndPushToLoginViewController,
                                      QString::fromLatin1(kNotificationKeyLoginOutAndPushToLoginViewController));
}

void HomeViewController::setupNavigationBar()
{
    m_logoImageView = new QLabel(navigationItem()->barView());
    m_logoImageView->setObjectName(QStringLiteral("logoImageView"));
    m_logoImageView->setAlignment(Qt::AlignCenter);
    m_logoImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int width = homeScreenSize().width();
    m_logoImageView->setGeometry((width - 254) / 2, (44 - 30) / 2, 254, 30);
    updateTitleLogo();
    setLeftBarButtonWithTitle(QString(), QStringLiteral("public_sides_btu_normal"));
    m_leftImageName = QStringLiteral("public_sides_btu_normal");
    setRightBarButtonWithTitle(QString(), QStringLiteral("public_log_in_btu1_normal"));
}

void HomeViewController::setupCarousel()
{
    const QSize screen = homeScreenSize();
    const QStringList pictures{QStringLiteral("gg-1"), QStringLiteral("gg-2"), QStringLiteral("gg-3"),
                               QStringLiteral("gg-4"), QStringLiteral("gg-1")};
    m_cycleScroll = new YbCycleScroll(QRect(0, 0, screen.width(), carouselHeightForScreen(screen)), pictures, true, this);
    m_cycleScroll->setObjectName(QStringLiteral("homeCycleScroll"));
    m_cycleScroll->setDelegate(this);
    m_cycleScroll->scrollToIndex(0);
}

void HomeViewController::setupEntryButtons()
{
    struct Entry
    {
        const char *image;
        const char *title;
        void (HomeViewController::*action)();
    };
    static const Entry entries[] = {
        {"home_travel_btn", "商旅预订", &HomeViewController::pressBussinessTravelBookingButton},
        {"home_purchase_btn", "事项申请", &HomeViewController::pressCostApplyButton},
        {"home_daily_btn", "费用报销", &HomeViewController::pressCostReimbursedButton},
        {"home_analysis_btn", "单据审批", &HomeViewController::pressInvoiceVettingButton},
    };
    const QSize screen = homeScreenSize();
    const int top = m_cycleScroll->geometry().bottom() + 1;
    const double bw = screen.width() * 0.5;
    const double bh = (screen.height() - m_cycleScroll->height() - 64) * 0.5;
    for (int index = 0; index < 4; ++index) {
        const Entry &entry = entries[index];
        RQLayoutButton *button = RQLayoutButton::buttonWithType(0, this);
        button->setStyle(RQLayoutButton::ImageAboveTitle);
        button->setObjectName(QStringLiteral("homeEntry_%1").arg(QString::fromUtf8(entry.title)));
        button->setImage(RQImage::pixmapNamed(QString::fromLatin1(entry.image)));
        button->setTitle(QString::fromUtf8(entry.title));
        const double x = (index % 2) * bw;
        const double y = top + (index / 2) * bh;
        button->setGeometry(qRound(x), qRound(y), qRound(bw), qRound(bh));
        connect(button, &QAbstractButton::clicked, this, entry.action);
        m_entryButtons << button;
    }
}

void HomeViewController::updateTitleLogo()
{
    if (m_logoImageView)
        UserMainPageData::updateCompanyLogoImageView(m_logoImageView);
}

void HomeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The bar is clear over this screen alone: its buttons and logo stand on the white behind it,
    // and so does the strip above it.
    if (BaseNavigationController *navigation = navigationController()) {
        navigation->navigationBar()->setBarTintColor(RQColor::clearColor());
        navigation->update();
    }
    QPointer<HomeViewController> guard(this);
    // After the screen is on show, as the platform's "did appear".
    QTimer::singleShot(0, this, [guard] {
        if (guard && guard->isVisibleViewController())
            guard->viewDidAppear();
    });
}

void HomeViewController::viewDidAppear()
{
    if (m_cycleScroll)
        m_cycleScroll->scrollToIndex(0);
    requestData();
}

void HomeViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (BaseNavigationController *navigation = navigationController()) {
        navigation->navigationBar()->setBarTintColor(RQColor::navigationBarColor());
        navigation->update();
    }
    if (RootViewController *root = RootViewController::rootOf(this))
        root->setPanGestureEnabled(false);
}

void HomeViewController::applicationBecomeActive()
{
    if (isVisibleViewController())
        requestData();
}

RootViewController *HomeViewController::rooterViewController()
{
    if (RootViewController *root = RootViewController::rootOf(this))
        return root;
    BaseNavigationController *navigation = navigationController();
    if (navigation && !navigation->viewControllers().isEmpty() && navigation->viewControllers().first() != this)
        navigation->popToRootViewControllerAnimated(true);
    return nullptr;
}

void HomeViewController::requestData()
{
    const bool signedIn = LoginManager::isLogin();
    if (RootViewController *root = rooterViewController())
        root->setPanGestureEnabled(signedIn);
    const double now = RQClock::timeIntervalSince1970();
    if (!signedIn || qAbs(now - g_homeLastRequestTime) > kHomeRefreshInterval) {
        g_homeLastRequestTime = now;
        requestForUserTripItem();
        getUnReadNoticesCount();
    }
    updateTitleLogo();
}

void HomeViewController::requestForUserTripItem()
{
    if (!LoginManager::isLogin()) {
        m_tripRemindArray.clear();
        remindView()->updateViews();
        return;
    }
    updateUserTripItem();
    QPointer<HomeViewController> guard(this);
    RQHTTPRequestHome::requestUserTripItemWithResponseBlock(this, [guard](bool success, const QJsonValue &data, const RQError &) {
        if (!guard || !success)
            return;
        // A reply that holds no list is a reply of no trips.
        guard->m_tripRemindArray = TripRemindInformation::modelArrayWithJavaJsonArray(data).value_or(QList<TripRemindInformation>());
        guard->updateUserTripItem();
    });
}

void HomeViewController::updateUserTripItem()
{
    TripRemindView *strip = remindView();
    strip->show();
    strip->raise();
    strip->updateViews();
}

TripRemindView *HomeViewController::remindView()
{
    if (!m_remindView) {
        m_remindView = new TripRemindView(QRect(0, 0, homeScreenSize().width(), 50), this);
        m_remindView->setObjectName(QStringLiteral("homeRemindView"));
        m_remindView->setDataSource(this);
    }
    return m_remindView;
}

void HomeViewController::getUnReadNoticesCount()
{
    if (!LoginManager::isLogin()) {
        updateLeftRightButtonAndAppBadge();
        return;
    }
    QPointer<HomeViewController> guard(this);
    RQHTTPRequestHome::requestUnReadNotificationCountWithResponseBlock(this, [guard](bool success, const QJsonValue &total, const RQError &) {
        if (!guard || !success)
            return;
        // The count may arrive as a number or as its digits.
        const qint64 count = total.isString() ? total.toString().toLongLong() : qint64(total.toDouble());
        RQUserDefaults::setNewMessageCount(count);
        guard->updateLeftRightButtonAndAppBadge();
    });
}

void HomeViewController::updateLeftRightButtonAndAppBadge()
{
    const qint64 count = RQUserDefaults::newMessageCount();
    const bool prompt = LoginManager::isLogin() && count != 0;
    m_leftImageName = prompt ? QStringLiteral("public_sides_btu_prompt_normal") : QStringLiteral("public_sides_btu_normal");
    if (RQBaseButton *button = leftBarButton())
        button->setImage(RQImage::pixmapNamed(m_leftImageName));
    PushService::shared()->setBadge(prompt ? int(qBound(qint64(0), count, qint64(INT_MAX))) : 0);
}

void HomeViewController::pressLeftBarButton(QObject *)
{
    RQProgressHUB::dismiss();
    if (RootViewController *root = rooterViewController())
        root->presentLeftMenuViewController();
}

void HomeViewController::pressRightBarButton(QObject *)
{
    if (!LoginManager::isLogin()) {
        openLoginScreen();
        return;
    }
    RQProgressHUB::dismiss();
    ThirdPartyManager::logEventID(QStringLiteral("enter_personal_center"), QStringLiteral("（进入）个人中心"));
    if (RootViewController *root = rooterViewController())
        root->presentRightMenuViewController();
}

void HomeViewController::pressBussinessTravelBookingButton()
{
    if (!LoginManager::isLogin()) {
        openLoginScreen();
        return;
    }
    ThirdPartyManager::logEventID(QStringLiteral("enter_business_travel"), QStringLiteral("（进入）商旅预订"));
    QPointer<HomeViewController> guard(this);
    UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded(this, false, this, [guard](bool success, const QString &) {
        if (guard && success)
            guard->startBussinessTravelBookingWithLoginPush(false);
    });
}

void HomeViewController::startBussinessTravelBookingWithLoginPush(bool push)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const int page = BookingDefaultDisplay::travelTripBookingDefaultDisplay();
    int type = page;
    if (page != 1 && page != 2 && page != 4) {
        type = 16;
        if (UserPermissionCheck::isAllPermissionNotOpen())
            RQProgressHUB::showWithText(QStringLiteral("未开通商旅预订权限，如有需要请与管理员联系"));
    }
    BaseViewController *container =
        RQScreenRegistry::makeScreen(RQScreenRegistry::kBookingContainer, {{QStringLiteral("type"), type}});
    if (!container) {
        RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
        return;
    }
    if (push) {
        QList<BaseViewController *> stack = navigation->viewControllers();
        if (!stack.isEmpty())
            stack.removeLast();
        stack.append(container);
        navigation->setViewControllers(stack, true);
        return;
    }
    QPointer<BaseNavigationController> guard(navigation);
    const bool pushed = RQEntranceGuard::pushEntrancePermissionVC(container, true, [guard](QObject *screen, bool animated) {
        if (guard)
            guard->pushViewController(qobject_cast<BaseViewController *>(screen), animated);
    });
    if (!pushed)
        container->deleteLater();
}

void HomeViewController::businessLoginCallBack()
{
    startBussinessTravelBookingWithLoginPush(true);
}

void HomeViewController::pushSignedIn(const QString &screenName, const QVariantMap &arguments, const QString &eventId,
                                      const QString &eventLabel)
{
    if (!LoginManager::isLogin()) {
        openLoginScreen();
        return;
    }
    if (!eventId.isEmpty())
        ThirdPartyManager::logEventID(eventId, eventLabel);
    RQScreenRegistry::pushScreen(navigationController(), screenName, arguments);
}

void HomeViewController::pressCostApplyButton()
{
    pushSignedIn(RQScreenRegistry::kBillReimbursement, {{QStringLiteral("billType"), 1}},
                 QStringLiteral("enter_items_application"), QStringLiteral("（进入）事项申请"));
}

void HomeViewController::pressCostReimbursedButton()
{
    pushSignedIn(RQScreenRegistry::kBillReimbursement, {}, QStringLiteral("enter_expense_reimbursement"),
                 QStringLiteral("（进入）费用报销"));
}

void HomeViewController::pressInvoiceVettingButton()
{
    pushSignedIn(RQScreenRegistry::kInvoiceVetting, {}, QStringLiteral("enter_bill_approval"), QStringLiteral("（进入）单据审批"));
}

void HomeViewController::pressInvoiceSearch()
{
    pushSignedIn(RQScreenRegistry::kBillList, {}, QString(), QString());
}

void HomeViewController::pressPersonalCenter()
{
    pushSignedIn(QStringLiteral("RQPersonSettingViewController"), {}, QString(), QString());
}

void HomeViewController::openLoginScreen()
{
    LoginManager::openLoginViewControllerAtViewController(this);
}

void HomeViewController::notificationLoginOutAndPushToLoginViewController()
{
    LoginManager::loginOut();
    openLoginScreen();
}

void HomeViewController::showTickOffUserAlertViewWithMessage(const QVariant &message)
{
    if (!LoginManager::isLogin())
        return;
    ThirdPartyManager::removeAlertViewFromWindow(window());
    LoginManager::loginOut();
    if (RootViewController *root = RootViewController::rootOf(this))
        root->hideMenuViewController();
    // Nothing the ended session asked for may still answer.
    RQHTTPManager::shareManager()->cancelAllOperations();
    const QString text = message.typeId() == QMetaType::QString
                             ? message.toString()
                             : QStringLiteral("您的账号在其它设备登陆, 如需操作, 请重新登录");
    QPointer<HomeViewController> guard(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), text, QStringLiteral("确定"), [guard](AlertAction *) {
            if (guard)
                guard->openLoginScreen();
        });
    alert->setObjectName(QStringLiteral("tickOffAlert"));
    alert->messageLabel()->setAlignment(Qt::AlignCenter);
    m_alert = alert;
    alert->show();
}

qsizetype HomeViewController::numberOfItemsInTripRemindView() const
{
    return m_tripRemindArray.size();
}

qint64 HomeViewController::tripRemindViewTypeAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_tripRemindArray.size() ? m_tripRemindArray.at(index).type : 0;
}

QString HomeViewController::tripRemindViewBadgeStringAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_tripRemindArray.size() ? m_tripRemindArray.at(index).badgeString : QString();
}

void HomeViewController::tripRemindViewDidSelectItemAtIndex(qsizetype index)
{
    if (index < 0 || index >= m_tripRemindArray.size())
        return;
    const TripRemindInformation trip = m_tripRemindArray.at(index);
    if (trip.type == 32)
        return;
    if (trip.type == 16) {
        RQScreenRegistry::pushScreen(navigationController(), MessageCenterViewController::kScreenName,
                                     {{QStringLiteral("existTabBar"), false}});
        return;
    }
    RQScreenRegistry::pushScreen(navigationController(), RQScreenRegistry::kTripPlan,
                                 {{QStringLiteral("billNumber"), trip.billnumber}, {QStringLiteral("isLocalData"), false}});
}

#include "moc_HomeViewController.cpp"
