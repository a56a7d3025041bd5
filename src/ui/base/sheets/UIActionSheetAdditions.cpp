/*
 * Ties a callback to a popup menu and opens the menu beside a given widget. The show functions
 * share two steps: attach the handler, then pop up at a point worked out for that anchor. A
 * triggered action is turned into its index and passed through actionSheetClickedButtonAtIndex to
 * the attached block. Closing the menu without choosing triggers nothing, so the handler is not
 * called then.
 */
#include "UIActionSheetAdditions.h"

#include "QrnAssociatedBlock.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>

namespace {
const char kSheetKey[] = "UIActionSheetAdditions";

void attach(QMenu *sheet, const UIActionSheetAdditions::CompletionHandler &handler)
{
    // Without a new handler, a block attached earlier stays and is rearmed for this showing; no
    // second connection is made, so one choice does not arrive twice.
    if (handler) {
        QrnAssociatedBlock::removeAll(sheet);
        auto *attached = new QrnAssociatedBlock(sheet, kSheetKey, handler);
        // The attached block is the connection's context object, so the connection ends when the
        // block is destroyed.
        QObject::connect(sheet, &QMenu::triggered, attached, [sheet](QAction *action) {
            // Separators count as actions: in a menu of A, a separator and B, choosing B gives 2.
            // An action not directly in this menu gives -1.
            UIActionSheetAdditions::actionSheetClickedButtonAtIndex(sheet, sheet->actions().indexOf(action));
        });
    } else if (QrnAssociatedBlock *attached = QrnAssociatedBlock::find(sheet, kSheetKey)) {
        attached->rearm();
    }
}

void popUp(QMenu *sheet, QWidget *anchor, const QPoint &local)
{
    // Without an anchor the point is taken as a screen position.
    sheet->popup(anchor ? anchor->mapToGlobal(local) : local);
}
} // namespace

void UIActionSheetAdditions::showInViewWithCompletionHandler(QMenu *actionSheet, QWidget *view,
                                                             const CompletionHandler &handler)
{
    if (!actionSheet)
        return;
    attach(actionSheet, handler);
    // Like a sheet, it rises from the bottom edge of the view.
    const QSize size = actionSheet->sizeHint();
    // A 200 by 150 menu in a 400 by 600 view opens at (100, 450), centred with its foot on the
    // view's lower edge.
    const QPoint at = view ? QPoint((view->width() - size.width()) / 2, view->height() - size.height()) : QPoint();
    popUp(actionSheet, view, at);
}

void UIActionSheetAdditions::showFromToolbarWithCompletionHandler(QMenu *actionSheet, QToolBar *toolbar,
                                                                  const CompletionHandler &handler)
{
    if (!actionSheet)
        return;
    attach(actionSheet, handler);
    // The negative offset lifts the menu by its own height, so its foot meets the toolbar's top
    // edge.
    popUp(actionSheet, toolbar, QPoint(0, -actionSheet->sizeHint().height()));
}

void UIActionSheetAdditions::showFromTabBarWithCompletionHandler(QMenu *actionSheet, QTabBar *tabBar,
                                                                 const CompletionHandler &handler)
{
    if (!actionSheet)
        return;
    attach(actionSheet, handler);
    popUp(actionSheet, tabBar, QPoint(0, -actionSheet->sizeHint().height()));
}

void UIActionSheetAdditions::showFromRectInViewWithCompletionHandler(QMenu *actionSheet, const QRect &rect,
                                                                     QWidget *view, bool,
                                                                     const CompletionHandler &handler)
{
    if (!actionSheet)
        return;
    attach(actionSheet, handler);
    popUp(actionSheet, view, rect.bottomLeft());
}

void UIActionSheetAdditions::showFromBarButtonItemWithCompletionHandler(QMenu *actionSheet, QWidget *item, bool,
                                                                        const CompletionHandler &handler)
{
    if (!actionSheet)
        return;
    attach(actionSheet, handler);
    popUp(actionSheet, item, item ? QPoint(0, item->height()) : QPoint());
}

void UIActionSheetAdditions::actionSheetClickedButtonAtIndex(QMenu *actionSheet, qint64 buttonIndex)
{
    if (QrnAssociatedBlock *attached = QrnAssociatedBlock::find(actionSheet, kSheetKey))
        attached->call(buttonIndex);
}

bool UIActionSheetAdditions::hasCompletionHandler(const QMenu *actionSheet)
{
    return QrnAssociatedBlock::find(actionSheet, kSheetKey) != nullptr;
}
