#pragma once

#include <QRect>
#include <functional>

class QMenu;
class QTabBar;
class QToolBar;
class QWidget;

// Block completion for the platform's choice menu (the action sheet of a phone): the block
// travels with the menu and is told the index of the chosen entry among the menu's actions.
class UIActionSheetAdditions
{
public:
    using CompletionHandler = std::function<void(qint64 buttonIndex)>;

    // Each attaches the handler (replacing anything attached before; a null one attaches
    // nothing) and pops the menu up at the place named.
    static void showInViewWithCompletionHandler(QMenu *actionSheet, QWidget *view, const CompletionHandler &handler);
    static void showFromToolbarWithCompletionHandler(QMenu *actionSheet, QToolBar *toolbar,
                                                     const CompletionHandler &handler);
    static void showFromTabBarWithCompletionHandler(QMenu *actionSheet, QTabBar *tabBar,
                                                    const CompletionHandler &handler);
    static void showFromRectInViewWithCompletionHandler(QMenu *actionSheet, const QRect &rect, QWidget *view,
                                                        bool animated, const CompletionHandler &handler);
    // The bar button item is the widget that shows it.
    static void showFromBarButtonItemWithCompletionHandler(QMenu *actionSheet, QWidget *item, bool animated,
                                                           const CompletionHandler &handler);
    // What a chosen entry does: the attached handler runs with the index, once per showing.
    static void actionSheetClickedButtonAtIndex(QMenu *actionSheet, qint64 buttonIndex);
    static bool hasCompletionHandler(const QMenu *actionSheet);
};
