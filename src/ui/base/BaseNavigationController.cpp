#include "BaseNavigationController.h"

#include "BaseViewController.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQStatusBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace {
int g_transitionMs = 300;
std::function<double()> g_clock;
// The bar's blue, RGB 37, 169, 255.
QColor barColor()
{
    return RQColor::navigationBarColor();
}

// A screen that goes away ends its editing, as on a phone. Left focused, its input would hand
// the focus on to the next input of the window when the screen hides, and the screen that
// comes in would start editing by itself.
void endEditingIn(QWidget *screen)
{
    QWidget *focus = screen ? screen->window()->focusWidget() : nullptr;
    if (focus && screen->isAncestorOf(focus))
        focus->clearFocus();
}
}

BaseNavigationController::BaseNavigationController(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BaseNavigationController"));
    const QSize screen = RQScreen::mainScreenBounds().size().toSize();
    resize(screen);
    viewDidLoad();
}

BaseNavigationController::BaseNavigationController(BaseViewController *root, QWidget *parent)
    : BaseNavigationController(parent)
{
    if (root)
        setViewControllers({root}, false);
}

BaseNavigationController::~BaseNavigationController()
{
    // An input that still edits hides its keyboard when it loses the focus, and the screens that
    // hear of it ask for their navigation controller: let that happen while this is whole, not
    // when the widget base takes the focus away on its way out.
    endEditingIn(this);
    // The screens go next, while this is still whole: on their way out they may ask it for its
    // bar (to put back its looks), which the widget base's own sweep would leave half gone.
    QList<QPointer<BaseViewController>> screens;
    for (BaseViewController *screen : findChildren<BaseViewController *>(Qt::FindDirectChildrenOnly))
        screens.append(screen);
    for (const QPointer<BaseViewController> &screen : screens)
        delete screen.data();
}

void BaseNavigationController::setTransitionDuration(int ms)
{
    g_transitionMs = ms;
}

int BaseNavigationController::transitionDuration()
{
    return g_transitionMs;
}

void BaseNavigationController::setClock(std::function<double()> clock)
{
    g_clock = std::move(clock);
}

double BaseNavigationController::currentTime()
{
    return g_clock ? g_clock() : QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

void BaseNavigationController::viewDidLoad()
{
    m_bar = new RQNavigationBar(this);
    m_bar->setBarTintColor(barColor());
    m_bar->setTitleTextColor(RQColor::whiteColor());
    m_bar->setTitleFont(RQFont::systemFontOfSize(16));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
    m_popGestureHasDelegate = true;
    // The back-swipe is heard before any view takes the press: a list row or a list's own drag
    // handling would otherwise keep it from this controller.
    qApp->installEventFilter(this);
    layoutBars();
}

QList<BaseViewController *> BaseNavigationController::viewControllers() const
{
    QList<BaseViewController *> list;
    for (const auto &screen : m_stack) {
        if (screen)
            list.append(screen);
    }
    return list;
}

BaseViewController *BaseNavigationController::topViewController() const
{
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

void BaseNavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    layoutBars();
    if (BaseViewController *top = topViewController())
        placeScreen(top);
}

void BaseNavigationController::layoutBars()
{
    const int statusHeight = RQStatusBar::height();
    m_bar->setGeometry(0, statusHeight, width(), RQStatusBar::kNavigationBarHeight);
    m_bar->setVisible(!m_barHidden);
    m_bar->raise();
    update();
}

void BaseNavigationController::paintEvent(QPaintEvent *)
{
    // The bar's colour runs on under the status bar, as the phone shows it.
    if (m_barHidden)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), RQStatusBar::height()), m_bar ? m_bar->barTintColor() : barColor());
}

void BaseNavigationController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBars();
    if (BaseViewController *top = topViewController())
        placeScreen(top);
}

void BaseNavigationController::adopt(BaseViewController *screen)
{
    if (screen->parentWidget() != this)
        screen->setParent(this);
    screen->setNavigationController(this);
    screen->loadViewIfNeeded();
}

void BaseNavigationController::placeScreen(BaseViewController *screen)
{
    const bool underBar = m_barHidden || screen->edgesForExtendedLayout() != BaseViewController::RectEdgeNone;
    const int top = underBar ? 0 : RQStatusBar::height() + RQStatusBar::kNavigationBarHeight;
    screen->move(0, top);
    screen->viewDidLayoutSubviews();
    m_bar->raise();
}

void BaseNavigationController::pushViewController(BaseViewController *screen, bool animated)
{
    if (!screen)
        return;
    const double now = currentTime();
    const double distance = std::fabs(now - m_lastestPushViewControllerTime);
    // Every request moves the time, also one that is then dropped.
    m_lastestPushViewControllerTime = now;
    if (distance < 0.2)
        return;
    m_popGestureEnabled = false;
    if (!viewControllers().isEmpty())
        screen->setHidesBottomBarWhenPushed(true);
    BaseViewController *from = topViewController();
    adopt(screen);
    m_stack.append(screen);
    transition(from, screen, animated, true, {});
}

BaseViewController *BaseNavigationController::popViewControllerAnimated(bool animated)
{
    const auto list = viewControllers();
    if (list.size() < 2)
        return nullptr;
    BaseViewController *popped = list.last();
    m_stack.removeLast();
    transition(popped, topViewController(), animated, false, {popped});
    return popped;
}

QList<BaseViewController *> BaseNavigationController::popToRootViewControllerAnimated(bool animated)
{
    const auto list = viewControllers();
    if (list.size() < 2)
        return {};
    return popToViewController(list.first(), animated);
}

QList<BaseViewController *> BaseNavigationController::popToViewController(BaseViewController *screen, bool animated)
{
    const auto list = viewControllers();
    const int index = list.indexOf(screen);
    if (index < 0 || index == list.size() - 1)
        return {};
    const QList<BaseViewController *> popped = list.mid(index + 1);
    BaseViewController *from = list.last();
    m_stack.clear();
    for (BaseViewController *s : list.mid(0, index + 1))
        m_stack.append(s);
    transition(from, screen, animated, false, popped);
    return popped;
}

void BaseNavigationController::setViewControllers(const QList<BaseViewController *> &screens)
{
    setViewControllers(screens, false);
}

void BaseNavigationController::setViewControllers(const QList<BaseViewController *> &screens, bool animated)
{
    for (int i = 0; i < screens.size(); ++i) {
        if (screens[i])
            screens[i]->setHidesBottomBarWhenPushed(i != 0);
    }
    const QList<BaseViewController *> old = viewControllers();
    BaseViewController *from = topViewController();
    m_stack.clear();
    for (BaseViewController *s : screens) {
        if (!s)
            continue;
        adopt(s);
        m_stack.append(s);
    }
    QList<BaseViewController *> released;
    for (BaseViewController *s : old) {
        if (!screens.contains(s))
            released.append(s);
    }
    if (from && from != topViewController())
        endEditingIn(from);
    for (BaseViewController *s : viewControllers()) {
        if (s != topViewController())
            s->hide();
    }
    BaseViewController *to = topViewController();
    const bool forward = !from || !screens.contains(from);
    transition(from == to ? nullptr : from, to, animated && from != to, forward, released);
}

void BaseNavigationController::transition(BaseViewController *from, BaseViewController *to, bool animated, bool forward,
                                          const QList<BaseViewController *> &released)
{
    if (from) {
        from->viewWillDisappear(animated);
        if (from != to)
            endEditingIn(from);
    }
    if (to) {
        to->viewWillAppear(animated);
        m_bar->setItem(to->navigationItem());
        placeScreen(to);
        to->show();
        to->raise();
        m_bar->raise();
    } else {
        m_bar->setItem(nullptr);
    }
    auto finish = [this, from = QPointer<BaseViewController>(from), to = QPointer<BaseViewController>(to), released] {
        if (from && from != to)
            from->hide();
        for (BaseViewController *s : released) {
            if (s && s != to) {
                s->hide();
                s->deleteLater();
            }
        }
        if (to)
            navigationControllerDidShowViewController(to);
    };
    if (!animated || g_transitionMs <= 0 || !to || !from) {
        finish();
        return;
    }
    // The new screen slides in from the right on a push; the old one slides out on a pop.
    BaseViewController *moving = forward ? to : from;
    if (!forward) {
        from->raise();
        m_bar->raise();
    }
    const QPoint rest = moving->pos();
    const QPoint off(width(), rest.y());
    auto *slide = new QPropertyAnimation(moving, "pos", this);
    slide->setDuration(g_transitionMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(forward ? off : rest);
    slide->setEndValue(forward ? rest : off);
    connect(slide, &QPropertyAnimation::finished, this, [finish, moving = QPointer<BaseViewController>(moving), rest] {
        if (moving)
            moving->move(rest);
        finish();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void BaseNavigationController::navigationControllerDidShowViewController(BaseViewController *screen)
{
    m_popGestureEnabled = true;
    if (viewControllers().size() == 1) {
        // The root screen cannot be swiped away.
        m_popGestureEnabled = false;
        m_popGestureHasDelegate = false;
    }
    emit didShowViewController(screen);
}

bool BaseNavigationController::takesBackSwipeItself(const QWidget *pressed) const
{
    // A view that goes back on its own swipe (a web view with a page to go back to) says so by
    // its "takesBackSwipe" property; the screen then stays.
    for (const QWidget *up = pressed; up && up != this; up = up->parentWidget()) {
        if (up->property("takesBackSwipe").toBool())
            return true;
    }
    return false;
}

bool BaseNavigationController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    // A navigation inside this one keeps its own back-swipe.
    for (QWidget *up = w; up && up != this; up = up->parentWidget()) {
        if (qobject_cast<BaseNavigationController *>(up))
            return false;
    }
    // The back-swipe: a drag from the left edge of the screen to the right, over a third of it.
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            m_swipeTracking = m_popGestureEnabled && at.x() < kPopGestureEdge && !takesBackSwipeItself(w);
            m_swipeStart = at;
        }
        return false;
    }
    if (!m_swipeTracking)
        return false;
    const QPoint moved = at - m_swipeStart;
    if (type == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton)) {
        m_swipeTracking = false;
        return false;
    }
    // A drag that goes more up or down than sideways scrolls; it is no back-swipe.
    if (std::abs(moved.y()) > RQScreen::kTapSlop && std::abs(moved.y()) > std::abs(moved.x())) {
        m_swipeTracking = false;
        return false;
    }
    if (type == QEvent::MouseButtonRelease)
        m_swipeTracking = false;
    if (m_popGestureEnabled && moved.x() > width() / 3 && moved.x() > std::abs(moved.y())) {
        m_swipeTracking = false;
        RQProgressHUB::dismiss();
        popViewControllerAnimated(true);
    }
    return false;
}

#include "moc_BaseNavigationController.cpp"
