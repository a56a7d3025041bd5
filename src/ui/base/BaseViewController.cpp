#include "BaseViewController.h"

#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "RQBarButtonItem.h"
#include "RQButtonFactory.h"
#include "RQImage.h"
#include "RQColor.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQStatusBar.h"
#include "RQTabBarHost.h"
#include "RQTapGestureRecognizer.h"

#include <QApplication>
#include <QPainter>

BaseViewController::BaseViewController(QWidget *parent) : QWidget(parent)
{
    initiliazer();
}

BaseViewController::~BaseViewController()
{
    // The children go after this: an input among them that loses the focus then hides the
    // keyboard, and no handler of this half-gone screen may hear of it.
    RQNotificationCenter::removeObserver(this);
    setResignFirstResponderWhenTap(false);
}

void BaseViewController::initiliazer()
{
    leftBarButton()->setHidden(false);
}

void BaseViewController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    m_viewLoaded = true;
    viewDidLoad();
}

void BaseViewController::viewDidLoad()
{
    m_edges = RectEdgeNone;
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
    updateSubviews();
}

void BaseViewController::viewWillAppear(bool)
{
    m_isViewAppear = true;
}

void BaseViewController::viewWillDisappear(bool)
{
    m_isViewAppear = false;
}

void BaseViewController::updateSubviews()
{
    setGeometry(calculteFrame());
}

void BaseViewController::viewDidLayoutSubviews()
{
    updateSubviews();
}

void BaseViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every layout pass recomputes the frame; the guard stops the pass from feeding itself.
    if (!m_viewLoaded || m_inLayout)
        return;
    m_inLayout = true;
    viewDidLayoutSubviews();
    m_inLayout = false;
}

void BaseViewController::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

QRect BaseViewController::calculteFrame() const
{
    if (!m_fixedFrame.isNull())
        return m_fixedFrame;
    const QSize screen = RQScreen::mainScreenBounds().size().toSize();
    int height = screen.height();
    if (!RQStatusBar::isHidden())
        height -= RQStatusBar::kHeight;
    BaseNavigationController *nav = navigationController();
    if (nav && nav->isNavigationBarHidden())
        height += RQStatusBar::kHeight;
    else if (m_edges == RectEdgeNone)
        height -= RQStatusBar::kNavigationBarHeight;
    else
        height += RQStatusBar::kHeight;
    // A page inside a pushed screen (a container's child) gives up the bar as its screen does.
    bool hidesBottomBar = m_hidesBottomBarWhenPushed;
    for (const BaseViewController *up = parentViewController(); up && !hidesBottomBar; up = up->parentViewController())
        hidesBottomBar = up->hidesBottomBarWhenPushed();
    if (const RQTabBarHost *tabs = tabBarController(); tabs && !hidesBottomBar) {
        height -= RQTabBarHost::kTabBarHeight;
        if (tabs->isTabBarHidden())
            height += RQTabBarHost::kTabBarHeight;
    }
    return QRect(geometry().topLeft(), QSize(screen.width(), height));
}

const RQTabBarHost *BaseViewController::tabBarController() const
{
    for (const QWidget *view = parentWidget(); view; view = view->isWindow() ? nullptr : view->parentWidget()) {
        if (const auto *tabs = dynamic_cast<const RQTabBarHost *>(view))
            return tabs;
    }
    return nullptr;
}

void BaseViewController::setTapGesture(RQTapGestureRecognizer *gesture)
{
    m_tapGesture = gesture;
}

void BaseViewController::setResignFirstResponderWhenTap(bool resign)
{
    if (resign == m_resignFirstResponderWhenTap)
        return;
    m_resignFirstResponderWhenTap = resign;
    if (resign) {
        auto *gesture = new RQTapGestureRecognizer(this);
        connect(gesture, &RQTapGestureRecognizer::tapped, this, &BaseViewController::handleTapGesture);
        gesture->addToView(this);
        m_tapGesture = gesture;
    } else if (m_tapGesture) {
        m_tapGesture->removeFromView();
        delete m_tapGesture;
        m_tapGesture = nullptr;
    }
}

void BaseViewController::resignViewFirstResponder()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
}

bool BaseViewController::isVisibleViewController() const
{
    BaseNavigationController *nav = navigationController();
    if (!nav)
        return false;
    BaseViewController *visible = nav->visibleViewController();
    return visible && (visible == this || visible == parentViewController());
}

void BaseViewController::handleTapGesture(const QPoint &, QWidget *)
{
    resignViewFirstResponder();
}

RQBaseButton *BaseViewController::makeBarButton(QObject *target, bool left)
{
    RQBaseButton *button = RQButtonFactory::buttonWithTitle(QString(), QString());
    button->setObjectName(left ? QStringLiteral("leftBarButton") : QStringLiteral("rightBarButton"));
    if (left)
        button->setImage(RQImage::pixmapNamed(QStringLiteral("public_back_btu_normal")));
    button->setTitleColor(RQColor::whiteColor());
    const char *hook = left ? "pressLeftBarButton" : "pressRightBarButton";
    connect(button, &QAbstractButton::clicked, target ? target : this, [target, button, hook, left] {
        if (auto *screen = qobject_cast<BaseViewController *>(target)) {
            if (left)
                screen->pressLeftBarButton(button);
            else
                screen->pressRightBarButton(button);
        } else if (target) {
            QMetaObject::invokeMethod(target, hook, Q_ARG(QObject *, button));
        }
    });
    RQBarButtonItem *item = RQBarButtonItem::itemWithCustomView(button);
    if (left) {
        navigationItem()->setTorvexLeftBarButtonItem(item);
        m_leftBarButton = button;
    } else {
        navigationItem()->setTorvexRightBarButtonItem(item);
        m_rightBarButton = button;
    }
    return button;
}

RQBaseButton *BaseViewController::leftBarButtonWithTarget(QObject *target)
{
    return makeBarButton(target, true);
}

RQBaseButton *BaseViewController::rightBarButtonWithTarget(QObject *target)
{
    return makeBarButton(target, false);
}

RQBaseButton *BaseViewController::leftBarButton()
{
    if (!m_leftBarButton)
        m_leftBarButton = leftBarButtonWithTarget(this);
    return m_leftBarButton;
}

RQBaseButton *BaseViewController::rightBarButton()
{
    if (!m_rightBarButton)
        m_rightBarButton = rightBarButtonWithTarget(this);
    return m_rightBarButton;
}

void BaseViewController::pressLeftBarButton(QObject *)
{
    RQProgressHUB::dismiss();
    resignViewFirstResponder();
    if (BaseNavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void BaseViewController::pressRightBarButton(QObject *) {}

void BaseViewController::setLeftBarButtonWithTitle(const QString &title, const QString &imageName)
{
    setLeftBarButtonWithTarget(this, title, imageName);
}

void BaseViewController::setRightBarButtonWithTitle(const QString &title, const QString &imageName)
{
    setRightBarButtonWithTarget(this, title, imageName);
}

void BaseViewController::setLeftBarButtonWithTarget(QObject *target, const QString &title, const QString &imageName)
{
    leftBarButtonWithTarget(target)->setTitleImage(title, imageName);
    emit navigationItem()->changed();
}

void BaseViewController::setRightBarButtonWithTarget(QObject *target, const QString &title, const QString &imageName)
{
    rightBarButtonWithTarget(target)->setTitleImage(title, imageName);
    emit navigationItem()->changed();
}

void BaseViewController::setLeftBarButtonHidden(bool leftHidden, bool rightHidden)
{
    leftBarButton()->setHidden(leftHidden);
    rightBarButton()->setHidden(rightHidden);
}

void BaseViewController::pushRootViewControllerAndViewController(BaseViewController *screen, bool animated)
{
    BaseNavigationController *nav = navigationController();
    if (!nav || !screen || nav->viewControllers().isEmpty())
        return;
    nav->setViewControllers({nav->viewControllers().first(), screen}, animated);
}

QString BaseViewController::title() const
{
    return m_navigationItem ? m_navigationItem->title() : QString();
}

void BaseViewController::setTitle(const QString &title)
{
    navigationItem()->setTitle(title);
}

RQNavigationItem *BaseViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new RQNavigationItem(this);
    return m_navigationItem;
}

BaseNavigationController *BaseViewController::navigationController() const
{
    if (m_navigationController)
        return static_cast<BaseNavigationController *>(m_navigationController.data());
    if (BaseViewController *parentScreen = parentViewController())
        return parentScreen->navigationController();
    return nullptr;
}

void BaseViewController::setNavigationController(BaseNavigationController *controller)
{
    m_navigationController = controller;
}

void BaseViewController::pushOrDiscard(BaseViewController *screen)
{
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

BaseViewController *BaseViewController::parentViewController() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *screen = qobject_cast<BaseViewController *>(w))
            return screen;
        if (qobject_cast<BaseNavigationController *>(w))
            return nullptr;
    }
    return nullptr;
}

#include "moc_BaseViewController.cpp"
