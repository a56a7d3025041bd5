/*
 * Assembles the side-menu container with its own content stack, two menus, shadow and background,
 * and offers typed access to the parts. The base class holds the panes, so the getters ask it and
 * cast, giving null when a pane is missing or of another type.
 */
#include "RootViewController.h"

#include "BaseNavigationController.h"
#include "HomeViewController.h"
#include "RQPersonalCenterViewController.h"
#include "RQSideLeftTableViewController.h"

#include <QPalette>

RootViewController::RootViewController(QWidget *parent) : RQSideMenuViewController(parent)
{
    setObjectName(QStringLiteral("rootViewController"));
    auto *content = new BaseNavigationController(new HomeViewController());
    // Named before it is handed over, because the container keeps a name that is already set.
    content->setObjectName(QStringLiteral("rootNavigationController"));
    setContentViewController(content);
    setLeftMenuViewController(new RQSideLeftTableViewController());
    setRightMenuViewController(new RQPersonalCenterViewController());
    setContentViewShadow(Qt::black, QPointF(0, 0), 0.6, 12, true);
    setBackgroundImage(QStringLiteral("home_side_bg"));

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

HomeViewController *RootViewController::homeViewController() const
{
    BaseNavigationController *content = contentViewController();
    if (!content || content->viewControllers().isEmpty())
        return nullptr;
    // The home screen is the bottom of the stack, so it is still found while other screens lie on
    // top of it.
    return qobject_cast<HomeViewController *>(content->viewControllers().first());
}

RQSideLeftTableViewController *RootViewController::sideLeftViewController() const
{
    return qobject_cast<RQSideLeftTableViewController *>(leftMenuViewController());
}

RQPersonalCenterViewController *RootViewController::personalCenterViewController() const
{
    return qobject_cast<RQPersonalCenterViewController *>(rightMenuViewController());
}

// The search starts at the widget itself, so a shell finds itself; null in gives null out.
RootViewController *RootViewController::rootOf(const QWidget *widget)
{
    for (const QWidget *cursor = widget; cursor; cursor = cursor->parentWidget()) {
        if (auto *root = qobject_cast<RootViewController *>(const_cast<QWidget *>(cursor)))
            return root;
    }
    return nullptr;
}

#include "moc_RootViewController.cpp"
