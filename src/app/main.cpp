#include "AppDelegate.h"
#include "DeviceManager.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQEntranceGuard.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQTapFilter.h"
#include "ThirdPartyManager.h"
#include "UserBusiessInfoRequest.h"
#include "XKeyboardManager.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvex"));
    ThirdPartyManager::setBundleIdentifier(QStringLiteral("com.torvex.businessQDR"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size in points (default 375x667)."),
                            QStringLiteral("WIDTHxHEIGHT"), QStringLiteral("375x667"));
    QCommandLineOption pushSocket(QStringLiteral("push-socket"),
                                  QStringLiteral("Local socket accepting push payloads (default in the runtime folder)."),
                                  QStringLiteral("NAME"));
    parser.addOption(size);
    parser.addOption(pushSocket);
    parser.process(application);

    AppDelegate::Options options;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d{2,4})x(\\d{2,4})$")).match(parser.value(size));
    if (match.hasMatch())
        options.windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    options.pushServerName = parser.value(pushSocket);

    // Process-wide wiring of the layers below the screens: fonts follow the screen class, button
    // taps pass the repeated-tap filter, permission refusals show on the HUD, and the user's
    // business information follows sign-in.
    RQFont::setScreenClassSource(&DeviceManager::deviceType);
    RQTapFilter::install();
    // Text inputs get the keyboard toolbar (previous/next/done) while they edit.
    XKeyboardManager::load();
    RQEntranceGuard::setShowText([](const QString &text) { RQProgressHUB::showWithText(text); });
    UserBusiessInfoRequest::install();
    // Sign-in, sign-out and the update check reach the login layer through the gate.
    LoginManager::install();

    HomePageController::registerScreen();
    AppDelegate delegate(options);
    delegate.didFinishLaunchingWithOptions({});
    return application.exec();
}
