#pragma once

#include "RQTabBarHost.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class BaseNavigationController;
class QButtonGroup;
class QStackedWidget;
class QToolButton;

// The tab-bar shell: "通知" (the notification centre), "首页" (the home page) and "我的" (the
// personal centre), each tab its own navigation stack, with the home tab selected at start.
class BaseTabBarController : public QWidget, public RQTabBarHost
{
    Q_OBJECT
public:
    explicit BaseTabBarController(QWidget *parent = nullptr);

    void initTabBar();
    // Every tab may be selected.
    bool tabBarControllerShouldSelectViewController(BaseNavigationController *) const { return true; }

    int selectedIndex() const;
    void setSelectedIndex(int index);
    BaseNavigationController *selectedViewController() const;
    QList<BaseNavigationController *> viewControllers() const;
    QWidget *tabBar() const { return m_tabBar; }
    QToolButton *tabBarItem(int index) const;
    // Moves the tab bar below the screen and lets the other views take the whole height.
    void hideTabBar();
    bool isTabBarHidden() const override { return m_tabBarHidden; }
    // The bar shows under a tab's first screen and gives way to the screens pushed over it.
    bool isTabBarShown() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addTab(BaseNavigationController *navigation, const QString &title, const QString &image,
                const QString &selectedImage, int tag);
    void updateItemImages();
    void layoutTabs();

    QStackedWidget *m_stack = nullptr;
    QWidget *m_tabBar = nullptr;
    QButtonGroup *m_items = nullptr;
    QList<QPointer<BaseNavigationController>> m_navigations;
    QStringList m_images;
    QStringList m_selectedImages;
    bool m_tabBarHidden = false;
};
