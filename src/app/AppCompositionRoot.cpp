#include "AppCompositionRoot.h"

#include "DeviceManager.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQAlertSetIPView.h"
#include "RQEntranceGuard.h"
#include "RQFont.h"
#include "RQHUDPrompt.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQTapFilter.h"
#include "ThirdPartyManager.h"
#include "UserBusiessInfoRequest.h"
#include "XKeyboardManager.h"

void AppCompositionRoot::install()
{
    // The running application's identity: its edition and service keys follow from it.
    ThirdPartyManager::setBundleIdentifier(QStringLiteral("com.torvex.businessQDR"));

    // Fonts follow the screen class, and button taps pass the repeated-tap filter.
    RQFont::setScreenClassSource(&DeviceManager::deviceType);
    if (!RQTapFilter::isInstalled())
        RQTapFilter::install();
    // Text inputs get the keyboard toolbar (previous/next/done) while they edit.
    XKeyboardManager::load();

    // What the layers below the screens tell the user goes to the one HUD.
    RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                          [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                          [] { RQProgressHUB::dismiss(); }});
    RQEntranceGuard::setShowText([](const QString &text) { RQProgressHUB::showWithText(text); });

    // The user's business information follows sign-in.
    UserBusiessInfoRequest::install();
    // Sign-in, sign-out and the update check reach the login layer through the gate.
    LoginManager::install();
    RQLoginViewController::setEnvironmentDialogOpener([] { RQAlertSetIPView::showWithBlock({}); });

    HomePageController::registerScreen();
}

std::unique_ptr<AppDelegate> AppCompositionRoot::start(const AppDelegate::Options &options)
{
    install();
    auto delegate = std::make_unique<AppDelegate>(options);
    delegate->didFinishLaunchingWithOptions({});
    return delegate;
}
