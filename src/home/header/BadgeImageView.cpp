#include "BadgeImageView.h"

#include "RQAlertAnimation.h"
#include "RQFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

BadgeImageView::BadgeImageView(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
    m_frameTimer = new QTimer(this);
    connect(m_frameTimer, &QTimer::timeout, this, &BadgeImageView::nextFrame);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            active();
    });
}

BadgeImageView::BadgeImageView(const QRect &frame, QWidget *parent) : BadgeImageView(parent)
{
    setGeometry(frame);
}

BadgeImageView::~BadgeImageView()
{
    if (m_badge && m_badge->parentWidget() != this)
        delete m_badge;
}

QWidget *BadgeImageView::badgeHost()
{
    return parentWidget() ? parentWidget() : this;
}

void BadgeImageView::setBadgeGeometry(QLabel *badge, const QRect &frame)
{
    if (!badge)
        return;
    badge->setGeometry(badge->parentWidget() == this ? frame : frame.translated(pos()));
}

QRect BadgeImageView::badgeFrame() const
{
    if (!m_badge)
        return QRect();
    const QRect frame = m_badge->geometry();
    return m_badge->parentWidget() == this ? frame : frame.translated(-pos());
}

void BadgeImageView::moveEvent(QMoveEvent *event)
{
    QLabel::moveEvent(event);
    if (m_badge && m_badge->parentWidget() != this)
        m_badge->move(m_badge->geometry().topLeft() + (pos() - event->oldPos()));
}

void BadgeImageView::setBadgeValue(const QString &value)
{
    m_badgeValue = value;
    if (value.isEmpty() || (value == QLatin1String("0") && m_shouldHideBadgeAtZero)) {
        removeBadge();
        return;
    }
    if (m_badge) {
        updateBadgeValueAnimated(true);
        return;
    }
    auto *label = new QLabel(badgeHost());
    label->setObjectName(QStringLiteral("badge"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBadgeGeometry(label, QRect(int(std::lround(m_badgeOriginX)), int(std::lround(m_badgeOriginY)), 20, 20));
    m_badge = label;
    refreshBadge();
    badgeInit();
    label->show();
    label->raise();
    updateBadgeValueAnimated(false);
}

void BadgeImageView::badgeInit()
{
    // The defaults apply whenever a badge label is made, over anything set before.
    setBadgeBGColor(QColor(255, 0, 0));
    setBadgeTextColor(QColor(255, 255, 255));
    setBadgeFont(RQFont::systemFontOfSize(12));
    setBadgePadding(2);
    setBadgeMinSize(0);
    setBadgeOriginX(width() - m_badge->width() * 0.5 - 15);
    setBadgeOriginY(-4);
    setShouldHideBadgeAtZero(true);
    setShouldAnimateBadge(true);
    // The badge may stand out of the picture's box: this view draws its children unclipped, as
    // far as its own parent leaves room (the badge's own geometry keeps it there).
}

void BadgeImageView::setBadgeBGColor(const QColor &color)
{
    m_badgeBGColor = color;
    if (m_badge)
        refreshBadge();
}

void BadgeImageView::setBadgeTextColor(const QColor &color)
{
    m_badgeTextColor = color;
    if (m_badge)
        refreshBadge();
}

void BadgeImageView::setBadgeFont(const QFont &font)
{
    m_badgeFont = font;
    if (m_badge)
        refreshBadge();
}

void BadgeImageView::setBadgePadding(double padding)
{
    m_badgePadding = padding;
    if (m_badge)
        updateBadgeFrame();
}

void BadgeImageView::setBadgeMinSize(double size)
{
    m_badgeMinSize = size;
    if (m_badge)
        updateBadgeFrame();
}

void BadgeImageView::setBadgeOriginX(double x)
{
    m_badgeOriginX = x;
    if (m_badge)
        updateBadgeFrame();
}

void BadgeImageView::setBadgeOriginY(double y)
{
    m_badgeOriginY = y;
    if (m_badge)
        updateBadgeFrame();
}

void BadgeImageView::refreshBadge()
{
    if (!m_badge)
        return;
    m_badge->setFont(m_badgeFont);
    applyBadgeStyle();
}

void BadgeImageView::applyBadgeStyle()
{
    // One style for colours and corners: a colour or font set later keeps the badge round.
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; }")
                               .arg(m_badgeTextColor.name(QColor::HexArgb), m_badgeBGColor.name(QColor::HexArgb))
                               .arg(m_badgeRadius));
}

QSizeF BadgeImageView::badgeExpectedSize() const
{
    if (!m_badge)
        return QSizeF();
    const QString text = m_badge->text();
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(m_badge->font());
    return QSizeF(std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()));
}

QRect BadgeImageView::targetBadgeFrame() const
{
    const QSizeF expected = badgeExpectedSize();
    const double height = std::max(expected.height(), m_badgeMinSize);
    const double width = std::max(expected.width(), height);
    return QRectF(m_badgeOriginX, m_badgeOriginY, width + m_badgePadding, height + m_badgePadding).toRect();
}

void BadgeImageView::updateBadgeFrame()
{
    if (!m_badge)
        return;
    const QRect frame = targetBadgeFrame();
    if (!m_badgeAnimation || m_badgeAnimation->state() != QAbstractAnimation::Running)
        setBadgeGeometry(m_badge, frame);
    // A circle for one character, a pill for longer texts.
    m_badgeRadius = frame.height() / 2.0;
    applyBadgeStyle();
}

void BadgeImageView::updateBadgeValueAnimated(bool animated)
{
    if (!m_badge)
        return;
    const bool bounce = animated && m_shouldAnimateBadge && m_badge->text() != m_badgeValue;
    // A change while the last one still runs starts from where the badge stands now.
    if (m_badgeAnimation)
        m_badgeAnimation->stop();
    const QRect from = badgeFrame();
    m_badge->setText(m_badgeValue);
    updateBadgeFrame();
    const QRect to = targetBadgeFrame();
    if (bounce)
        ++m_bounces;
    const int ms = animated ? RQAlertAnimation::durationMs(0.2) : 0;
    if (ms <= 0) {
        setBadgeGeometry(m_badge, to);
        return;
    }
    // The new size grows out of the old one in 0.2 s, its left edge fixed; a changed text also
    // bounces, from one and a half times its size back to its own, about its centre.
    QEasingCurve resize(QEasingCurve::BezierSpline);
    resize.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    QEasingCurve bounceCurve(QEasingCurve::BezierSpline);
    bounceCurve.addCubicBezierSegment(QPointF(0.4, 1.3), QPointF(1, 1), QPointF(1, 1));
    QPointer<QLabel> badge = m_badge;
    QPointer<BadgeImageView> self(this);
    auto *animation = new QVariantAnimation(m_badge);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    const auto place = [self, badge, from, to, bounce, resize, bounceCurve](double progress) {
        if (!badge || !self)
            return;
        const double p = resize.valueForProgress(progress);
        const QRectF frame(from.x() + (to.x() - from.x()) * p, from.y() + (to.y() - from.y()) * p,
                           from.width() + (to.width() - from.width()) * p,
                           from.height() + (to.height() - from.height()) * p);
        const double scale = bounce ? 1.5 - 0.5 * bounceCurve.valueForProgress(progress) : 1.0;
        const QSizeF size(frame.width() * scale, frame.height() * scale);
        self->setBadgeGeometry(badge, QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect());
    };
    connect(animation, &QVariantAnimation::valueChanged, m_badge, [place](const QVariant &value) { place(value.toDouble()); });
    connect(animation, &QAbstractAnimation::finished, m_badge, [self, badge, to] {
        if (badge && self)
            self->setBadgeGeometry(badge, to);
    });
    m_badgeAnimation = animation;
    place(0.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void BadgeImageView::removeBadge()
{
    if (!m_badge)
        return;
    QPointer<QLabel> badge = m_badge;
    m_badge = nullptr;
    const QRect from = badge->geometry(); // in the host's coordinates
    const int ms = RQAlertAnimation::durationMs(0.2);
    if (ms <= 0) {
        delete badge;
        return;
    }
    auto *animation = new QVariantAnimation(badge);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(ms);
    connect(animation, &QVariantAnimation::valueChanged, badge, [badge, from](const QVariant &value) {
        const double scale = value.toDouble();
        const QSizeF size(from.width() * scale, from.height() * scale);
        badge->setGeometry(QRectF(QPointF(from.center()) - QPointF(size.width() / 2, size.height() / 2), size).toRect());
    });
    connect(animation, &QVariantAnimation::finished, badge, [badge] { badge->deleteLater(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void BadgeImageView::setAnimationImages(const QList<QPixmap> &images)
{
    m_animationImages = images;
    m_frame = 0;
}

void BadgeImageView::startAnimating()
{
    if (m_animationImages.isEmpty())
        return;
    m_frame = 0;
    setPixmap(m_animationImages.first());
    const double perFrame = m_animationDuration > 0 ? m_animationDuration / m_animationImages.size() : 1.0 / 30;
    m_frameTimer->start(std::max(1, int(std::lround(perFrame * 1000))));
}

void BadgeImageView::stopAnimating()
{
    m_frameTimer->stop();
}

bool BadgeImageView::isAnimating() const
{
    return m_frameTimer->isActive();
}

void BadgeImageView::nextFrame()
{
    if (m_animationImages.isEmpty())
        return;
    m_frame = (m_frame + 1) % int(m_animationImages.size());
    setPixmap(m_animationImages.at(m_frame));
}

void BadgeImageView::active()
{
    if (m_animationImages.size() > 1)
        startAnimating();
}

void BadgeImageView::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_animationImages.size() > 1 && !isAnimating())
        startAnimating();
}

#include "moc_BadgeImageView.cpp"
