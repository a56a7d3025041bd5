#include "ZqFingerPasswordViewController.h"

#include "AlertViewController.h"
#include "GroupImageView.h"
#include "RQAlertView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFingerprintAuthenticator.h"
#include "RQFingerprintPrompt.h"
#include "RQFont.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "RQSecurityClock.h"
#include "RQUserDefaults.h"
#include "UserInfo.h"
#include "ZqLockManager.h"
#include "ZqSwipePasswordData.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <atomic>

namespace {

// The check in progress, class-wide: a new check replaces it, its reply empties it.
std::atomic<quint64> g_fingerprintCheck{0};
std::atomic<quint64> g_fingerprintCheckCounter{0};

} // namespace

ZqFingerPasswordViewController::ZqFingerPasswordViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("fingerPassword"));
}

ZqFingerPasswordViewController::~ZqFingerPasswordViewController()
{
    dismissFigerAlertWindow();
}

bool ZqFingerPasswordViewController::isChecking()
{
    return g_fingerprintCheck.load() != 0;
}

void ZqFingerPasswordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The screen is the lock window's whole content, as tall as the screen itself.
    setFixedFrame(QRect(QPoint(0, 0), RQScreen::mainScreenBounds().size().toSize()));
    updateSubviews();
    // The user's photo through the image loader; the name shows until it has arrived.
    m_imageView = new GroupImageView(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    const std::optional<UserInfo> user = UserInfo::userInfo();
    m_imageView->loadImageWithImageEntities({user ? ImageEntity(user->imgUrl, user->name) : ImageEntity()});

    m_figerButton = new RQBaseButton(this);
    m_figerButton->setObjectName(QStringLiteral("figerButton"));
    m_figerButton->setTitle(QStringLiteral("点击进行指纹解锁"));
    m_figerButton->setTitleColor(RQColor::importantBlueColor());
    m_figerButton->setTitleFont(RQFont::UIFontSizeOften1());
    m_loginButton = new RQBaseButton(this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setTitle(QStringLiteral("密码登录"));
    m_loginButton->setTitleColor(RQColor::importantBlueColor());
    m_loginButton->setTitleFont(RQFont::UIFontSizeOften1());
    connect(m_figerButton, &QAbstractButton::clicked, this, [this] { pressFigerButtonButton(m_figerButton); });
    connect(m_loginButton, &QAbstractButton::clicked, this, [this] { pressLoginButton(m_loginButton); });
    masLayoutSubviews();

    pressFigerButtonButton(nullptr);
    connect(ZqLockManager::share(), &ZqLockManager::willEnterForeground, this,
            [this] { notificationApplicationWillEnterForeground(); });
}

void ZqFingerPasswordViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    masLayoutSubviews();
    // The application's fingerprint prompt keeps covering the whole lock as it grows.
    AlertViewController *prompt = RQFingerprintPrompt::shownPrompt();
    if (prompt && prompt->alertView() && prompt->alertView()->parentWidget() == promptHost())
        prompt->alertView()->setGeometry(promptHost()->rect());
}

QWidget *ZqFingerPasswordViewController::promptHost()
{
    // The lock window, beneath the screen's own margins too.
    return parentWidget() ? parentWidget() : this;
}

void ZqFingerPasswordViewController::masLayoutSubviews()
{
    if (!m_imageView)
        return;
    const int w = width();
    const int h = height();
    const double screenHeight = RQScreen::mainScreenBounds().height();
    const int avatarCentreY = qRound(h / 2.0 - 0.25 * screenHeight - 20);
    m_imageView->setGeometry((w - 64) / 2, qMax(0, avatarCentreY - 32), 64, 64);
    m_imageView->setMask(QRegion(0, 0, 64, 64, QRegion::Ellipse));
    m_figerButton->setGeometry((w - 200) / 2, h / 2 - 20, 200, 40);
    m_loginButton->setGeometry((w - 120) / 2, qMax(0, h - 60), 120, 40);
}

void ZqFingerPasswordViewController::pressFigerButtonButton(QObject *)
{
    if (!UserInfo::isLogin())
        return;
    const quint64 check = ++g_fingerprintCheckCounter;
    g_fingerprintCheck = check;
    QPointer<ZqFingerPasswordViewController> weakSelf(this);
    RQFingerprintPrompt::evaluate(
        promptHost(), QStringLiteral("密码登录"), QStringLiteral("通过验证指纹解锁Torvex"), [weakSelf, check](bool success, int errorCode) {
            quint64 expected = check;
            g_fingerprintCheck.compare_exchange_strong(expected, 0);
            // The reply may come on any thread; screens and records are touched on the GUI thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weakSelf, success, errorCode] {
                    if (weakSelf)
                        weakSelf->handleReply(success, errorCode);
                },
                Qt::QueuedConnection);
        });
}

void ZqFingerPasswordViewController::handleReply(bool success, int errorCode)
{
    if (success) {
        ZqLockManager::dismissIfNeed();
        return;
    }
    if (errorCode == RQFingerprintAuthenticator::UserFallback) {
        pressLoginButton(nullptr);
        return;
    }
    // The reader went away or its service stopped: with no reader left, the password login.
    if (errorCode == RQFingerprintAuthenticator::NotAvailable)
        whenFingerprintUsable(nullptr);
}

void ZqFingerPasswordViewController::notificationApplicationWillEnterForeground()
{
    whenFingerprintUsable([](ZqFingerPasswordViewController *screen) { screen->pressFigerButtonButton(nullptr); });
}

void ZqFingerPasswordViewController::whenFingerprintUsable(const std::function<void(ZqFingerPasswordViewController *)> &next)
{
    QPointer<ZqFingerPasswordViewController> weakSelf(this);
    RQFingerprintAuthenticator::shared()->refreshAvailability([weakSelf, next](int availability) {
        // Only a lock still up: one unlocked meanwhile asks nothing more.
        if (!weakSelf || ZqLockManager::lockScreen() != weakSelf || ZqLockManager::isDismissing())
            return;
        if (availability != RQFingerprintAuthenticator::Usable) {
            // The fingerprint cannot prove the user any more: the password login instead of an
            // open application.
            weakSelf->pressLoginButton(nullptr);
            return;
        }
        if (next)
            next(weakSelf);
    });
}

void ZqFingerPasswordViewController::pressLoginButton(QObject *sender)
{
    RQUserDefaults::setRememberPwdBtnSelected(false);
    if (!sender)
        ZqSwipePasswordData::share().savePasswordTypeToNone();
    ZqLockManager::dismissIfNeed();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOutAndPushToLoginViewController));
}

void ZqFingerPasswordViewController::dismissFigerAlertWindow()
{
    if (g_fingerprintCheck.exchange(0) == 0)
        return;
    // A check started meanwhile (the next lock screen's) is not this one: it stays.
    RQSecurityClock::startSingleShot(nullptr, 1000, [] {
        if (g_fingerprintCheck.load() == 0)
            RQFingerprintAuthenticator::shared()->invalidate();
    });
}

#include "moc_ZqFingerPasswordViewController.cpp"
