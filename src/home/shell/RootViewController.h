#pragma once

#include "RQSideMenuViewController.h"

class HomeViewController;
class RQPersonalCenterViewController;
class RQSideLeftTableViewController;

// The side-menu shell: the home screen of this shell in a navigation stack as the content pane,
// the feature menu on the left and the personal-centre menu on the right, over the menu
// background with a shadow under the content.
class RootViewController : public RQSideMenuViewController
{
    Q_OBJECT
public:
    explicit RootViewController(QWidget *parent = nullptr);

    HomeViewController *homeViewController() const;
    RQSideLeftTableViewController *sideLeftViewController() const;
    RQPersonalCenterViewController *personalCenterViewController() const;

    // The shell a widget lies in, if any.
    static RootViewController *rootOf(const QWidget *widget);
};
