#include "BaseTabBarController.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "HomePageController.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "MessageCenterViewController.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>

BaseTabBarController::BaseTabBarController(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BaseTabBarController"));
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("tabContent"));
    m_tabBar = new QWidget(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    // Opaque: the screens end above it.
    m_tabBar->setAttribute(Qt::WA_StyledBackground);
    m_tabBar->setStyleSheet(QStringLiteral("#tabBar { background-color: #f7f7f7; border-top: 1px solid #d9d9d9; }"));
    auto *layout = new QHBoxLayout(m_tabBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_items = new QButtonGroup(this);
    m_items->setExclusive(true);
    connect(m_items, &QButtonGroup::idClicked, this, [this](int index) {
        if (index >= 0 && index < m_navigations.size() && tabBarControllerShouldSelectViewController(m_navigations.at(index)))
            setSelectedIndex(index);
    });
    initTabBar();
    setSelectedIndex(1);
}

void BaseTabBarController::initTabBar()
{
    // The notification centre with its own title bar: no back button, its right button kept.
    BaseViewController *messages = RQScreenRegistry::makeScreen(MessageCenterViewController::kScreenName,
                                                                {{QStringLiteral("existTabBar"), true}});
    if (!messages)
        messages = new BaseViewController();
    messages->setLeftBarButtonHidden(true, false);
    BaseViewController *home = RQScreenRegistry::makeScreen(RQScreenRegistry::kHomePage);
    if (!home)
        home = new BaseViewController();
    // The home page reaches under the title bar to the top and ends where the tab bar begins,
    // its own bottom bar (差旅, 审批, 数据, 我的) just above it. Set before the page is laid out.
    const QSize screenSize = RQScreen::mainScreenBounds().size().toSize();
    home->setFixedFrame(QRect(0, 0, screenSize.width(), screenSize.height() - kTabBarHeight));
    BaseViewController *centre = RQScreenRegistry::makeScreen(RQScreenRegistry::kMyCenter);
    if (!centre)
        centre = new BaseViewController();
    centre->setLeftBarButtonHidden(true, false);

    auto *messagesNavigation = new BaseNavigationController(messages);
    auto *homeNavigation = new BaseNavigationController(home);
    auto *centreNavigation = new BaseNavigationController(centre);
    addTab(messagesNavigation, QStringLiteral("通知"), QStringLiteral("通知-normal"), QStringLiteral("通知-hot"), 0);
    addTab(homeNavigation, QStringLiteral("首页"), QStringLiteral("首页-normal"), QStringLiteral("首页-hot"), 1);
    // A type-16 trip reminder on the home page leads to the first tab.
    if (auto *homePage = qobject_cast<HomePageController *>(home))
        connect(homePage, &HomePageController::selectFirstTabRequested, this, [this] { setSelectedIndex(0); });
    addTab(centreNavigation, QStringLiteral("我的"), QStringLiteral("我的-normal"), QStringLiteral("我的-hot"), 2);
    // In the shell now, the tabs' first screens end above the opaque tab bar.
    for (BaseViewController *screen : {messages, centre})
        screen->viewDidLayoutSubviews();
}

void BaseTabBarController::addTab(BaseNavigationController *navigation, const QString &title, const QString &image,
                                  const QString &selectedImage, int tag)
{
    navigation->setObjectName(QStringLiteral("tabNavigation%1").arg(tag));
    m_stack->addWidget(navigation);
    // Screens pushed over a tab's first one take the whole height, as the platform's
    // "hides bottom bar when pushed" does.
    connect(navigation, &BaseNavigationController::didShowViewController, this, [this] { layoutTabs(); });
    m_navigations << navigation;
    m_images << image;
    m_selectedImages << selectedImage;
    auto *item = new QToolButton(m_tabBar);
    item->setObjectName(QStringLiteral("tabBarItem%1").arg(tag));
    item->setText(title);
    item->setCheckable(true);
    item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    item->setIconSize(QSize(25, 25));
    item->setFont(RQFont::systemFontOfSize(10));
    item->setAutoRaise(true);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    item->setStyleSheet(QStringLiteral("QToolButton { color: #8a8a8a; border: none; background: transparent; }"
                                       "QToolButton:checked { color: #2b7de9; }"));
    m_items->addButton(item, tag);
    m_tabBar->layout()->addWidget(item);
}

void BaseTabBarController::updateItemImages()
{
    for (int index = 0; index < m_navigations.size(); ++index) {
        QAbstractButton *item = m_items->button(index);
        const bool selected = index == selectedIndex();
        item->setChecked(selected);
        item->setIcon(QIcon(RQImage::pixmapNamed(selected ? m_selectedImages.at(index) : m_images.at(index))));
    }
}

int BaseTabBarController::selectedIndex() const
{
    return m_stack->currentIndex();
}

void BaseTabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_navigations.size())
        return;
    m_stack->setCurrentIndex(index);
    updateItemImages();
    layoutTabs();
}

BaseNavigationController *BaseTabBarController::selectedViewController() const
{
    const int index = selectedIndex();
    return index >= 0 && index < m_navigations.size() ? m_navigations.at(index).data() : nullptr;
}

QList<BaseNavigationController *> BaseTabBarController::viewControllers() const
{
    QList<BaseNavigationController *> navigations;
    for (const auto &navigation : m_navigations)
        navigations << navigation.data();
    return navigations;
}

QToolButton *BaseTabBarController::tabBarItem(int index) const
{
    return qobject_cast<QToolButton *>(m_items->button(index));
}

void BaseTabBarController::hideTabBar()
{
    m_tabBarHidden = true;
    const int screenHeight = qRound(RQScreen::mainScreenBounds().height());
    for (QObject *child : children()) {
        auto *view = qobject_cast<QWidget *>(child);
        if (!view)
            continue;
        const QRect frame = view->geometry();
        if (view == m_tabBar)
            view->setGeometry(frame.x(), screenHeight, frame.width(), frame.height());
        else
            view->setGeometry(frame.x(), frame.y(), frame.width(), screenHeight);
    }
}

void BaseTabBarController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTabs();
}

bool BaseTabBarController::isTabBarShown() const
{
    if (m_tabBarHidden)
        return false;
    BaseNavigationController *navigation = selectedViewController();
    return !navigation || navigation->viewControllers().size() <= 1;
}

void BaseTabBarController::layoutTabs()
{
    if (m_tabBarHidden) {
        hideTabBar();
        return;
    }
    const bool shown = isTabBarShown();
    m_stack->setGeometry(0, 0, width(), shown ? height() - kTabBarHeight : height());
    m_tabBar->setGeometry(0, height() - kTabBarHeight, width(), kTabBarHeight);
    m_tabBar->setVisible(shown);
}

#include "moc_BaseTabBarController.cpp"
