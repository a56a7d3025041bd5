#include "AppCompositionRoot.h"

#include "ApprovalScreens.h"
#include "ReportScreens.h"
#include "TrainOrderScreens.h"
#include "CarOrderScreens.h"
#include "TrainScreens.h"
#include "AttachmentScreens.h"
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "TripDataBaseManager.h"
#include "DeviceManager.h"
#include "HomePageController.h"
#include "LocalFileNotices.h"
#include "LoginManager.h"
#include "MYMessageViewController.h"
#include "MessageCenterViewController.h"
#include "RQAlertSetIPView.h"
#include "RQCalendarViewController.h"
#include "RQCitySearchBar.h"
#include "RQCityViewController.h"
#include "RQCarAddressViewController.h"
#include "RQCarRecentViewController.h"
#include "HotelIntroductionViewController.h"
#include "RQHotelDetailMapViewController.h"
#include "RQEntranceGuard.h"
#include "RQFont.h"
#include "RQFprintdFingerprintAuthenticator.h"
#include "RQHUDPrompt.h"
#include "RQLocationSetting.h"
#include "RQLockScreens.h"
#include "RQLoginGate.h"
#include "RQLoginViewController.h"
#include "RQLookupScreens.h"
#include "RQPasswordScreens.h"
#include "RQMyCenterViewController.h"
#include "RQMyOrderViewController.h"
#include "RQNotificationManager.h"
#include "RQProgressHUB.h"
#include "RQBillReimbursementScreens.h"
#include "RQReceiptScreens.h"
#include "InvoiceScreens.h"
#include "RQScreen.h"
#include "RQLocalizedStrings.h"
#include "RQPhoneStyle.h"
#include "RQScreenRegistry.h"
#include "RQTapFilter.h"
#include "TravellerScreens.h"
#include "TripScreens.h"
#include "FlightOrderScreens.h"
#include "FlightScreens.h"
#include "HotelScreens.h"
#include "SupplementScreens.h"
#include "ThirdPartyManager.h"
#include "UserBusiessInfoRequest.h"
#include "UserPermissionCheck.h"
#include "XKeyboardManager.h"
#include "ZqLockManager.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace {

// The screen a caller below the screens named: itself, the top of a navigation, or the screen
// that holds a view.
BaseViewController *screenOf(QObject *object)
{
    if (auto *navigation = qobject_cast<BaseNavigationController *>(object))
        return navigation->topViewController();
    for (QObject *cursor = object; cursor; cursor = cursor->parent()) {
        if (auto *screen = qobject_cast<BaseViewController *>(cursor))
            return screen;
    }
    return nullptr;
}

void installQtTranslations()
{
    static bool tried = false;
    if (tried || !qApp)
        return;
    tried = true;
    auto *loaded = new QTranslator(qApp);
    if (!loaded->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's Chinese translations (qtbase_zh_CN) are not installed: Qt's own texts stay in English");
        delete loaded;
        return;
    }
    QApplication::installTranslator(loaded);
}

void openLoginOver(QObject *object)
{
    BaseViewController *screen = screenOf(object);
    if (!screen || !screen->navigationController()) {
        RQProgressHUB::showWithText(QStringLiteral("您尚未登录"));
        return;
    }
    LoginManager::openLoginViewControllerAtViewController(screen);
}

int bookingTypeOf(QObject *screen)
{
    if (!screen)
        return -1;
    // The booking screens say their kind by their class; any other screen may carry it.
    if (const qint64 kind = BusinessTravelBookingBaseViewController::viewControllerTypeWithViewController(
            qobject_cast<BaseViewController *>(screen));
        kind != -1)
        return int(kind);
    bool ok = false;
    const int type = screen->property(AppCompositionRoot::kBookingTypeProperty).toInt(&ok);
    return ok ? type : -1;
}

// The security lock hears when the application resigns, returns and becomes active, and shows
// itself once the launch is done.
void followApplicationForLock(AppDelegate *delegate)
{
    auto previous = std::make_shared<AppDelegate::ApplicationState>(delegate->applicationState());
    QObject::connect(delegate, &AppDelegate::applicationStateChanged, ZqLockManager::share(),
                     [previous](AppDelegate::ApplicationState state) {
                         const AppDelegate::ApplicationState before = *previous;
                         *previous = state;
                         ZqLockManager *lock = ZqLockManager::share();
                         if (before == AppDelegate::ApplicationStateActive)
                             lock->applicationWillResignActive();
                         if (before == AppDelegate::ApplicationStateBackground)
                             lock->applicationWillEnterForeground();
                         if (state == AppDelegate::ApplicationStateActive)
                             lock->applicationDidBecomeActive();
                     });
}

} // namespace

void AppCompositionRoot::install()
{
    installServices();
    HomePageController::registerScreen();
    registerScreensBesideHome();
}

void AppCompositionRoot::installServices()
{
    // Scroll bars are a phone's thin indicators on every scrolling screen.
    if (qApp)
        RQPhoneStyle::install();
    // Qt's own texts (a text field's menu) and the words our code looks up speak Chinese like
    // the rest of the application.
    installQtTranslations();
    RQLocalizedStrings::install();
    // The running application's identity: its edition and service keys follow from it.
    ThirdPartyManager::setBundleIdentifier(QStringLiteral("com.torvex.businessQDR"));
    // The map service of the outside services is the shared locator.
    ThirdPartyManager::setMapStarter([]() -> std::function<void()> {
        QPointer<BaiduMapManager> locator = BaiduMapManager::share();
        locator->openBaiduMapManager();
        return [locator] {
            if (locator)
                locator->startLocation();
        };
    });
    // Fonts follow the screen class, and button taps pass the repeated-tap filter.
    RQFont::setScreenClassSource(&DeviceManager::deviceType);
    // Pictures are drawn at the pixels per point of the screen the window is on: drawing them
    // at a phone's 2 for a desktop's 1 quadrupled their cost at launch for nothing seen.
    if (qApp)
        RQScreen::setMainScreenScale(qApp->devicePixelRatio());
    RQTapFilter::install();
    // Text inputs get the keyboard toolbar (previous/next/done) while they edit.
    XKeyboardManager::load();

    // What the layers below the screens tell the user goes to the one HUD.
    RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                          [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                          [] { RQProgressHUB::dismiss(); }});
    // A damaged, unreadable or unwritable settings file or store is said to the user.
    LocalFileNotices::install();
    // Bookings stored in the trip store are recorded in the operation log.
    TripDataBaseManager::setOperationLogger([](const QString &code, const QString &name, const QString &description) {
        ThirdPartyManager::logEventID(code, name, description, true);
    });

    // Booking permissions: fetched after every sign-in, asked before a booking screen opens,
    // and a booking entry opens the login screen for a signed-out user.
    UserBusiessInfoRequest::install();
    UserBusiessInfoRequest::setLoginOpener(openLoginOver);
    // The quick actions made at a sign-in offer every booking kind until the permissions arrive.
    UserBusiessInfoRequest::setStoredHandler([] { ThirdPartyManager::open3DTtouchWithType(-9999); });
    RQEntranceGuard::setKindOfScreen(bookingTypeOf);
    RQEntranceGuard::setPermissionCheck(
        [](int kind) { return UserPermissionCheck::isValidOpenPermissonViewControllerType(kind); });
    RQEntranceGuard::setShowText([](const QString &text) { RQProgressHUB::showWithText(text); });

    // Sign-in, sign-out and the update check reach the login layer through the gate; the login
    // screen opens the environment dialog of the shell.
    LoginManager::install();
    // A tapped push banner opens the page its notice names, as a notice opened from outside does.
    RQNotificationManager::setPushOpener([](const QVariantMap &userInfo) {
        if (AppDelegate *delegate = AppDelegate::shared())
            delegate->jumpToAnotherPageWithUserInfo(userInfo);
    });
    RQLoginViewController::setEnvironmentDialogOpener([] { RQAlertSetIPView::showWithBlock({}); });
    // The fingerprint lock checks with fprintd, the system's fingerprint service; without it
    // the lock is not offered.
    RQFingerprintAuthenticator::setShared(RQFprintdFingerprintAuthenticator::fromEnvironment());
    DeviceManager::setFingerprintAvailability([] { return RQFingerprintAuthenticator::shared()->availability(); });
    // Where the device's position comes from: the system's source or a replayed log (settings).
    RQLocationSetting::apply();
}

void AppCompositionRoot::registerScreensBesideHome()
{
    // With the home page, the screens of this build; any other name opens nothing and says
    // "该功能暂未开放".
    MYMessageViewController::registerScreen();
    MessageCenterViewController::registerScreen();
    RQMyOrderViewController::registerScreen();
    ApprovalScreens::registerScreens();
    TripScreens::registerScreens();
    FlightScreens::registerScreens();
    FlightOrderScreens::registerScreens();
    HotelScreens::registerScreens();
    SupplementScreens::registerScreens();
    RQPasswordScreens::registerScreens();
    RQLockScreens::registerScreens();
    RQMyCenterViewController::registerScreen();
    RQLookupScreens::registerScreens();
    TravellerScreens::registerScreens();
    RQReceiptScreens::registerScreens();
    RQBillReimbursementScreens::registerScreens();
    AttachmentScreens::registerScreens();
    ReportScreens::registerScreens();
    TrainScreens::registerScreens();
    TrainOrderScreens::registerScreens();
    CarOrderScreens::registerScreens();
    InvoiceScreens::registerScreens();
    RQCityViewController::registerScreen();
    RQHotelDetailMapViewController::registerScreen();
    HotelIntroductionViewController::registerScreen();
    RQCarAddressViewController::registerScreen();
    RQCarRecentViewController::registerScreen();
    RQCalendarViewController::registerScreen();
}

std::unique_ptr<AppDelegate> AppCompositionRoot::start(const AppDelegate::Options &options)
{
    // Before anything of the launch reads a setting.
    LocalFileNotices::checkSettingsAtLaunch();
    installServices();
    HomePageController::registerScreen();
    RQScreenRegistry::registerLater(&AppCompositionRoot::registerScreensBesideHome);
    auto delegate = std::make_unique<AppDelegate>(options);
    followApplicationForLock(delegate.get());
    delegate->didFinishLaunchingWithOptions({});
    ZqLockManager::share()->applicationDidFinishLaunching();
    return delegate;
}

void AppCompositionRoot::uninstall()
{
    RQScreenRegistry::clear();
    TrainOrderScreens::unregisterScreens();
    CarOrderScreens::unregisterScreens();
    RQNotificationManager::resetSharedManager();
    RQNotificationManager::setPushOpener({});
    RQLoginViewController::setEnvironmentDialogOpener({});
    RQFingerprintAuthenticator::setShared(nullptr);
    DeviceManager::setFingerprintAvailability({});
    RQLoginGate::setLoginOutHandler({});
    RQLoginGate::setShowLoginHandler({});
    RQLoginGate::setUpdateCheckHandler({});
    ThirdPartyManager::setMapStarter({});
    RQEntranceGuard::setShowText(nullptr);
    RQEntranceGuard::setPermissionCheck(nullptr);
    RQEntranceGuard::setKindOfScreen(nullptr);
    UserBusiessInfoRequest::setLoginOpener({});
    UserBusiessInfoRequest::setStoredHandler({});
    LocalFileNotices::uninstall();
    TripDataBaseManager::setOperationLogger({});
    RQHUDPrompt::install({});
    XKeyboardManager::sharedManager()->setEnable(false);
    RQTapFilter::uninstall();
    RQFont::setScreenClassSource(nullptr);
    RQScreen::setMainScreenScale(0);
}
