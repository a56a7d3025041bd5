#include "RQNotificationManager.h"

#include "DeviceManager.h"
#include "RQBannerTurnEffect.h"
#include "RQColor.h"
#include "RQAlertAnimation.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQProgressHUB.h"
#include "RQStringSize.h"
#include "RQTapCover.h"

#include <QEvent>
#include <QLabel>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVariantAnimation>
#include <QtMath>
#include <QWidget>

namespace {
RQNotificationManager *g_bannerManager = nullptr;
std::function<void(const QVariantMap &)> g_bannerPushOpener;

constexpr double kBannerEntryDelay = 0.1;
constexpr double kBannerMoveSeconds = 0.2;
constexpr double kBannerRestSeconds = 1.8;

quint32 bannerMoveKind(quint32 direction)
{
    return direction > 10 ? 0 : direction;
}

// Payload values the banner can show as text: texts and numbers.
QString bannerTextOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return QString();
    }
}

QPixmap roundedBannerIcon(int side, int radius)
{
    const QPixmap source = RQImage::pixmapNamed(QStringLiteral("AppIcon"));
    if (source.isNull())
        return QPixmap();
    const qreal ratio = source.devicePixelRatio() > 0 ? source.devicePixelRatio() : 1.0;
    QPixmap rounded(QSize(side, side) * ratio);
    rounded.setDevicePixelRatio(ratio);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, side, side), source);
    return rounded;
}
} // namespace

RQNotificationManager::RQNotificationManager(QObject *parent) : QObject(parent) {}

RQNotificationManager::~RQNotificationManager()
{
    for (const NotificationObject &object : std::as_const(m_notificationQueue))
        delete object.view;
    delete m_topView;
}

RQNotificationManager *RQNotificationManager::sharedManager()
{
    static QMutex creation;
    QMutexLocker locker(&creation);
    if (!g_bannerManager)
        g_bannerManager = new RQNotificationManager();
    return g_bannerManager;
}

void RQNotificationManager::resetSharedManager()
{
    delete g_bannerManager;
    g_bannerManager = nullptr;
}

void RQNotificationManager::setPushOpener(std::function<void(const QVariantMap &)> opener)
{
    g_bannerPushOpener = std::move(opener);
}

void RQNotificationManager::notificationWithMessage(const QString &message)
{
    notificationWithMessage(message, 0);
}

void RQNotificationManager::notificationWithMessage(const QString &message, quint32 direction)
{
    sharedManager()->addNotificationViewWithMessage(message, direction, NotificationObject::Plain, {});
}

void RQNotificationManager::systemNotificationWithUserInfo(const QVariantMap &userInfo)
{
    // Every push gets its banner, also one whose alert gives no text: the banner still names the
    // application, and a tap still opens the push's page.
    sharedManager()->addNotificationViewWithMessage(alertTextOfPayload(userInfo), 0, NotificationObject::Push, userInfo);
}

QString RQNotificationManager::alertTextOfPayload(const QVariantMap &userInfo)
{
    const QVariant aps = userInfo.value(QStringLiteral("aps"));
    if (aps.typeId() != QMetaType::QVariantMap)
        return QString();
    const QVariant alert = aps.toMap().value(QStringLiteral("alert"));
    if (alert.typeId() == QMetaType::QVariantMap) {
        const QVariantMap parts = alert.toMap();
        QStringList lines;
        for (const char *key : {"title", "body"}) {
            const QString line = bannerTextOf(parts.value(QString::fromLatin1(key)));
            if (!line.isEmpty())
                lines << line;
        }
        return lines.join(QLatin1Char('\n'));
    }
    return bannerTextOf(alert);
}

QRect RQNotificationManager::startFrame(quint32 direction, int w)
{
    switch (bannerMoveKind(direction)) {
    case 1:
    case 2:
        return QRect(-w, 0, w, kBannerHeight);
    case 3:
    case 4:
        return QRect(w, 0, w, kBannerHeight);
    default:
        return QRect(0, -kBannerHeight, w, kBannerHeight);
    }
}

QRect RQNotificationManager::exitFrame(quint32 direction, int w)
{
    switch (bannerMoveKind(direction)) {
    case 1:
    case 4:
        return QRect(-w, 0, w, kBannerHeight);
    case 2:
    case 3:
        return QRect(w, 0, w, kBannerHeight);
    default:
        return QRect(0, -kBannerHeight, w, kBannerHeight);
    }
}

int RQNotificationManager::visibleDurationMs()
{
    return RQAlertAnimation::durationMs(kBannerEntryDelay) + 2 * RQAlertAnimation::durationMs(kBannerMoveSeconds)
           + RQAlertAnimation::durationMs(kBannerRestSeconds);
}

QWidget *RQNotificationManager::makeBanner(QWidget *window, const QString &message, quint32 direction) const
{
    const int w = window->width();
    auto *banner = new QWidget(window);
    banner->setObjectName(QStringLiteral("notificationBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#notificationBanner { background-color: rgba(13, 13, 13, 230); }"));
    banner->setGeometry(startFrame(direction, w));

    auto *icon = new QLabel(banner);
    icon->setObjectName(QStringLiteral("notificationIcon"));
    icon->setGeometry(10, 22, 18, 18);
    icon->setPixmap(roundedBannerIcon(18, 4));

    auto *title = new QLabel(banner);
    title->setObjectName(QStringLiteral("notificationTitle"));
    title->setGeometry(35, 22, w - 55, 13);
    title->setFont(RQFont::UIFontOfSize(13));
    title->setTextFormat(Qt::RichText);
    // "现在" in size 12 of the same units as the label's font, in the platform's light grey;
    // the two spaces before it are kept as they are.
    const QFont small = RQFont::UIFontOfSize(12);
    title->setText(QStringLiteral("<span style=\"color:%1; white-space:pre\">%2  </span>"
                                  "<span style=\"color:%3; font-size:%4pt\">现在</span>")
                       .arg(RQColor::whiteColor().name(), DeviceManager::appDisplayName().toHtmlEscaped(),
                            RQColor::lightGrayColor().name(), QString::number(small.pointSizeF())));

    auto *text = new QLabel(banner);
    text->setObjectName(QStringLiteral("notificationMessage"));
    const QFont font = RQFont::UIFontOfSize(13);
    text->setFont(font);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
    text->setText(message);
    const QSizeF size = RQStringSize::textSizeWithFont(message, font, w - 55);
    // The label may be taller than the banner; the banner keeps its 80 points and clips it.
    text->setGeometry(35, 42, qCeil(size.width()), qCeil(size.height()));
    banner->show();
    return banner;
}

void RQNotificationManager::addNotificationViewWithMessage(const QString &message, quint32 direction, quint32 type,
                                                           const QVariantMap &userInfo)
{
    QWidget *window = RQProgressHUB::mainWindow();
    if (!window)
        return;
    NotificationObject object;
    object.view = makeBanner(window, message, direction);
    object.direction = direction;
    object.type = type;
    if (type == NotificationObject::Push)
        object.userInfo = userInfo;
    m_notificationQueue.append(object);
    if (!m_showingNotification)
        showCurrentNotification();
}

QWidget *RQNotificationManager::topView()
{
    if (!m_topView)
        // The strip under the banner: a release on it is a tap on the banner.
        m_topView = new RQTapCover(QStringLiteral("notificationTapStrip"), [this] { tap(); }, nullptr);
    return m_topView;
}

NotificationObject RQNotificationManager::currentObject() const
{
    return m_notificationQueue.isEmpty() ? NotificationObject() : m_notificationQueue.first();
}

QWidget *RQNotificationManager::currentView() const
{
    return currentObject().view;
}

quint32 RQNotificationManager::currentDirection() const
{
    return currentObject().direction;
}

void RQNotificationManager::showCurrentNotification()
{
    // Banners whose window has gone are passed over.
    while (!m_notificationQueue.isEmpty() && !m_notificationQueue.first().view)
        m_notificationQueue.removeFirst();
    if (m_notificationQueue.isEmpty())
        return;
    showNotificationView(currentView(), currentDirection());
}

void RQNotificationManager::showNotificationView(QWidget *view, quint32 direction)
{
    m_showingNotification = true;
    QWidget *window = view->parentWidget();
    QWidget *strip = topView();
    if (strip->parentWidget() != window)
        strip->setParent(window);
    strip->setGeometry(0, 0, window->width(), kBannerHeight);
    strip->show();
    strip->raise();
    view->raise();
    // Taps fall through the banner to the strip below it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tapEnabled = true;

    const QRect rest(0, 0, window->width(), kBannerHeight);
    QPointer<QWidget> guard(view);
    QTimer::singleShot(RQAlertAnimation::durationMs(kBannerEntryDelay), this, [this, guard, rest, direction] {
        if (!guard) {
            finishCurrent();
            return;
        }
        turnView(guard, direction);
        moveView(guard, rest, [this, direction] { hideCurrentNotificationWithDirection(direction, kBannerRestSeconds); });
    });
}

void RQNotificationManager::hideCurrentNotificationWithDirection(quint32 direction, double delay)
{
    QPointer<QWidget> guard(currentView());
    QTimer::singleShot(RQAlertAnimation::durationMs(delay), this, [this, guard, direction] {
        if (!guard || guard != currentView()) {
            finishCurrent();
            return;
        }
        const int w = guard->parentWidget() ? guard->parentWidget()->width() : guard->width();
        moveView(guard, exitFrame(direction, w), [this] { finishCurrent(); });
    });
}

void RQNotificationManager::moveView(QWidget *view, const QRect &to, std::function<void()> finished)
{
    const int ms = RQAlertAnimation::durationMs(kBannerMoveSeconds);
    QPointer<QWidget> guard(view);
    if (ms > 0) {
        auto *animation = new QPropertyAnimation(view, "geometry", view);
        animation->setDuration(ms);
        animation->setStartValue(view->geometry());
        animation->setEndValue(to);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // The next step follows on the clock, not on the animation, so a banner whose window went
    // away mid-move never holds up the queue.
    QTimer::singleShot(ms, this, [guard, to, finished = std::move(finished)] {
        if (guard)
            guard->setGeometry(to);
        finished();
    });
}

void RQNotificationManager::turnView(QWidget *view, quint32 direction)
{
    RQBannerTurnEffect::Axis axis;
    QPointF anchor;
    double from = 0;
    double to = 0;
    const int ms = RQAlertAnimation::durationMs(kBannerMoveSeconds);
    if (ms <= 0 || !RQBannerTurnEffect::turnOfDirection(direction, &axis, &anchor, &from, &to))
        return;
    auto *effect = new RQBannerTurnEffect(axis, anchor);
    effect->setAngle(from);
    view->setGraphicsEffect(effect);
    auto *turn = new QVariantAnimation(effect);
    turn->setDuration(ms);
    turn->setStartValue(from);
    turn->setEndValue(to);
    connect(turn, &QVariantAnimation::valueChanged, effect, [effect](const QVariant &angle) { effect->setAngle(angle.toDouble()); });
    // The picture ends unturned, whatever angle the turn ended at.
    QPointer<QWidget> guard(view);
    connect(turn, &QVariantAnimation::finished, view, [guard] {
        if (guard)
            guard->setGraphicsEffect(nullptr);
    });
    turn->start(QAbstractAnimation::DeleteWhenStopped);
}

void RQNotificationManager::finishCurrent()
{
    if (!m_notificationQueue.isEmpty()) {
        if (QWidget *view = m_notificationQueue.first().view)
            view->deleteLater();
        m_notificationQueue.removeFirst();
    }
    if (m_topView)
        m_topView->hide();
    m_tapEnabled = false;
    m_showingNotification = false;
    if (!m_notificationQueue.isEmpty())
        showCurrentNotification();
}

void RQNotificationManager::tap()
{
    if (!m_tapEnabled)
        return;
    m_tapEnabled = false;
    const NotificationObject current = currentObject();
    if (current.type == NotificationObject::Push && g_bannerPushOpener)
        g_bannerPushOpener(current.userInfo);
}

#include "moc_RQNotificationManager.cpp"
