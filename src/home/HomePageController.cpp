#include "HomePageController.h"

#include "BaseNavigationController.h"
#include "RQLoginGate.h"
#include "RQNotificationCenter.h"
#include "RQScreenRegistry.h"
#include "ThirdPartyManager.h"

#include <QMessageBox>
#include <QPushButton>

HomePageController::HomePageController(QWidget *parent) : BaseViewController(parent)
{
    initiliazer();
}

void HomePageController::registerScreen()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kHomePage,
                                     [](const QVariantMap &) { return new HomePageController(); });
}

void HomePageController::initiliazer()
{
    BaseViewController::initiliazer();
    setObjectName(QStringLiteral("homePage"));
    setTitle(QStringLiteral("首页"));
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyTokenInvalid),
                                      [this](const RQNotification &note) { showTickOffUserAlertViewWithMessage(note.object); });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTickOffUser), [this](const RQNotification &) {
        showTickOffUserAlertViewWithMessage(QStringLiteral("\n其他设备登录了此账号，您已被迫下线\n"));
    });
}

void HomePageController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setLeftBarButtonHidden(true, true);
}

void HomePageController::showTickOffUserAlertViewWithMessage(const QVariant &message)
{
    if (!RQLoginGate::isLogin())
        return;
    ThirdPartyManager::removeAlertViewFromWindow(window());
    RQLoginGate::loginOut();

    const QString text = message.typeId() == QMetaType::QString
                             ? message.toString()
                             : QStringLiteral("您的账号在其它设备登陆, 如需操作, 请重新登录");
    auto *alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("提示"), text, QMessageBox::NoButton, window());
    alert->setObjectName(QStringLiteral("tickOffAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *confirm = alert->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("tickOffAlertConfirm"));
    connect(confirm, &QPushButton::clicked, this, &HomePageController::openLoginScreen);
    m_alert = alert;
    alert->open();
}

void HomePageController::openLoginScreen()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (BaseViewController *login = RQScreenRegistry::makeScreen(RQScreenRegistry::kLogin))
        navigation->pushViewController(login, true);
}
