/*
 * Keeps up to three panes in one widget and slides the content pane aside to uncover a menu
 * beneath it. Showing and hiding just change m_visible; contentFrame derives the content's place
 * from it, and layoutPanes moves the panes there, at once or with a slide. The tidying that
 * belongs to the end of a move, such as hiding the menus and removing the shadow, waits until the
 * content has arrived. An application-wide event filter watches for edge drags while the pan
 * gesture is on.
 */
#include "RQSideMenuViewController.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQAlertAnimation.h"
#include "RQImage.h"
#include "RQTapCover.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr double kSideMenuSlideSeconds = 0.3;
// A drag shorter than this is a tap, not a pan.
constexpr int kSideMenuPanDistance = 60;
} // namespace

RQSideMenuViewController::RQSideMenuViewController(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sideMenuViewController"));
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("sideMenuBackground"));
    m_background->setScaledContents(true);
    // Covers the slid-aside content pane: a tap on it hides the menu.
    m_contentCover =
        new RQTapCover(QStringLiteral("sideMenuContentCover"), [this] { hideMenuViewController(); }, this);
    m_contentCover->hide();
}

RQSideMenuViewController::~RQSideMenuViewController()
{
    if (m_panEnabled)
        qApp->removeEventFilter(this);
}

// Replaces and deletes the former content. The check for the same pointer comes first because the
// delete would otherwise destroy the very pane being set.
void RQSideMenuViewController::setContentViewController(BaseNavigationController *content)
{
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setObjectName(content->objectName().isEmpty() ? QStringLiteral("sideMenuContent") : content->objectName());
        // setParent hides a widget, so the content has to be shown again.
        content->show();
    }
    layoutPanes(false);
}

// The new pane stays hidden until showMenu uncovers it; null simply leaves this side without a
// menu.
void RQSideMenuViewController::setLeftMenuViewController(QWidget *menu)
{
    delete m_left;
    m_left = menu;
    if (menu) {
        menu->setParent(this);
        menu->hide();
    }
    layoutPanes(false);
}

void RQSideMenuViewController::setRightMenuViewController(QWidget *menu)
{
    delete m_right;
    m_right = menu;
    if (menu) {
        menu->setParent(this);
        menu->hide();
    }
    layoutPanes(false);
}

BaseNavigationController *RQSideMenuViewController::contentViewController() const
{
    return m_content;
}

void RQSideMenuViewController::setBackgroundImage(const QString &imageName)
{
    m_backgroundImageName = imageName;
    m_background->setPixmap(RQImage::pixmapNamed(imageName));
}

// Just stores the values; showMenu builds the effect from them. A change made while a menu is
// showing is therefore seen at a later opening. The opacity, from 0 to 1, replaces the alpha of
// the given colour.
void RQSideMenuViewController::setContentViewShadow(const QColor &color, const QPointF &offset, double opacity,
                                                    double radius, bool enabled)
{
    m_shadowEnabled = enabled;
    m_shadowColor = color;
    m_shadowColor.setAlphaF(opacity);
    m_shadowOffset = offset;
    m_shadowRadius = radius;
}

QWidget *RQSideMenuViewController::paneOf(VisibleMenu menu) const
{
    if (menu == LeftMenu)
        return m_left;
    if (menu == RightMenu)
        return m_right;
    return nullptr;
}

void RQSideMenuViewController::presentLeftMenuViewController()
{
    showMenu(LeftMenu);
}

void RQSideMenuViewController::presentRightMenuViewController()
{
    showMenu(RightMenu);
}

// Does nothing without a pane on that side or without content. A menu already open on the other
// side is hidden at once, and the content then slides across to its new place.
void RQSideMenuViewController::showMenu(VisibleMenu menu)
{
    QWidget *pane = paneOf(menu);
    if (!pane || !m_content)
        return;
    // A menu screen is loaded before it is told that it will appear, since its viewWillAppear may
    // use views made during loading, as the feature menu does with its table.
    if (auto *screen = qobject_cast<BaseViewController *>(pane)) {
        screen->loadViewIfNeeded();
        screen->viewWillAppear(true);
    }
    emit willShowMenuViewController(pane);
    if (QWidget *other = paneOf(menu == LeftMenu ? RightMenu : LeftMenu))
        other->hide();
    // Set before layoutPanes, which works out the target from it. Raising the pane and then the
    // content puts the menu above the background but under the content.
    m_visible = menu;
    pane->show();
    pane->raise();
    m_content->raise();
    // The shadow is drawn only while the content lies aside: an effect over the whole stack
    // would send every frame of every screen through an extra picture.
    if (m_shadowEnabled && !m_content->graphicsEffect()) {
        auto *shadow = new QGraphicsDropShadowEffect();
        shadow->setColor(m_shadowColor);
        shadow->setOffset(m_shadowOffset);
        shadow->setBlurRadius(m_shadowRadius);
        m_content->setGraphicsEffect(shadow);
    }
    layoutPanes(true);
}

void RQSideMenuViewController::hideMenuViewController()
{
    if (m_visible == NoMenu)
        return;
    // With NoMenu set, layoutPanes slides the content back and hides the menu panes at the end, so
    // the menu stays in sight during the slide. The signal below goes out without waiting for that
    // slide.
    m_visible = NoMenu;
    layoutPanes(true);
    emit didHideMenuViewController();
}

void RQSideMenuViewController::setPanGestureEnabled(bool enabled)
{
    if (m_panEnabled == enabled)
        return;
    m_panEnabled = enabled;
    m_panTracking = false;
    // Mouse events go to the child widget under the pointer, so the filter sits on the application
    // to see them all. The early return above keeps it from being installed twice.
    if (enabled)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// The size stays that of the container and just the position moves. At a width of 400 the offset
// is 280, so the left menu puts the content at x = 280 with 120 points still in sight, and the
// right menu puts it at x = -280.
QRect RQSideMenuViewController::contentFrame() const
{
    const int offset = qRound(width() * kContentOffsetShare);
    switch (m_visible) {
    case LeftMenu:
        return rect().translated(offset, 0);
    case RightMenu:
        return rect().translated(-offset, 0);
    default:
        return rect();
    }
}

void RQSideMenuViewController::layoutPanes(bool animated)
{
    m_background->setGeometry(rect());
    m_background->lower();
    for (QWidget *pane : {m_left.data(), m_right.data()}) {
        if (!pane)
            continue;
        // A menu screen with a fixed frame keeps it; any other fills the container.
        auto *screen = qobject_cast<BaseViewController *>(pane);
        pane->setGeometry(screen && !screen->fixedFrame().isNull() ? screen->fixedFrame() : rect());
    }
    if (!m_content)
        return;
    const QRect target = contentFrame();
    const bool shown = m_visible != NoMenu;
    m_contentCover->setVisible(shown);
    // The end of a move, run directly or when the slide finishes. The guard makes it do nothing if
    // the content has been deleted by then.
    const auto settle = [this, guard = QPointer<BaseNavigationController>(m_content), target] {
        if (!guard)
            return;
        guard->setGeometry(target);
        m_contentCover->setGeometry(target);
        m_contentCover->raise();
        if (m_visible == NoMenu) {
            for (QWidget *pane : {m_left.data(), m_right.data()}) {
                if (pane)
                    pane->hide();
            }
            // Setting a null effect deletes the old one. The cast leaves an effect of another kind
            // in place.
            if (qobject_cast<QGraphicsDropShadowEffect *>(guard->graphicsEffect()))
                guard->setGraphicsEffect(nullptr);
        }
    };
    const int ms = animated ? RQAlertAnimation::durationMs(kSideMenuSlideSeconds) : 0;
    if (ms > 0 && m_content->geometry() != target) {
        // The slide is a child of the content, so it goes away with it if the content is deleted
        // midway.
        auto *slide = new QPropertyAnimation(m_content, "geometry", m_content);
        slide->setDuration(ms);
        slide->setStartValue(m_content->geometry());
        slide->setEndValue(target);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        connect(slide, &QPropertyAnimation::finished, this, settle);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        settle();
    }
}

void RQSideMenuViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanes(false);
}

// Only observes: each path hands the event on to the base class, so the widgets below still get
// their clicks.
bool RQSideMenuViewController::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if ((!press && !release) || !m_panEnabled || !m_content || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // Presses in other windows, such as dialogs, must not open a menu.
    if (widget->window() != window() || !isVisible())
        return QWidget::eventFilter(watched, event);
    if (press) {
        const auto *pressEvent = static_cast<QMouseEvent *>(event);
        // Positions are kept in the container's coordinates, so press and release can be compared
        // even when they reach different widgets.
        const QPoint at = mapFromGlobal(pressEvent->globalPosition().toPoint());
        const QRect content = m_content->geometry();
        // Only drags from the content's side edges open a menu, so the pictures and lists
        // inside keep their own drags.
        m_panTracking = m_visible == NoMenu && content.contains(at)
                        && (at.x() - content.left() < kPanEdgeWidth || content.right() - at.x() < kPanEdgeWidth);
        m_panStart = at;
    } else if (release && m_panTracking) {
        // Cleared first, so a release that travels on to parent widgets is handled once.
        m_panTracking = false;
        const auto *releaseEvent = static_cast<QMouseEvent *>(event);
        const QPoint delta = mapFromGlobal(releaseEvent->globalPosition().toPoint()) - m_panStart;
        // The drag must be long enough and more sideways than up or down. From (10, 200) to (90,
        // 230) the delta is (80, 30), which passes and opens the left menu; a delta of (80, 90)
        // does not. The zero timers let the release finish its delivery before the panes change,
        // and are dropped if the container is destroyed.
        if (qAbs(delta.x()) >= kSideMenuPanDistance && qAbs(delta.x()) > qAbs(delta.y())) {
            const bool fromLeft = m_panStart.x() - m_content->geometry().left() < kPanEdgeWidth;
            if (delta.x() > 0 && fromLeft)
                QTimer::singleShot(0, this, [this] { presentLeftMenuViewController(); });
            else if (delta.x() < 0 && !fromLeft)
                QTimer::singleShot(0, this, [this] { presentRightMenuViewController(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_RQSideMenuViewController.cpp"
