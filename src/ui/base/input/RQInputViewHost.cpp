/*
 * Stacks a keypad and an accessory bar upwards from the bottom edge of the input's window and
 * posts how much height they take, then posts again when they go. Inputs keep the views in their
 * own slots, swap them through replace() and call show() and hide() as editing starts and ends.
 */
#include "RQInputViewHost.h"

#include "RQNotificationCenter.h"

#include <QWidget>

void RQInputViewHost::show(QWidget *input, QWidget *inputView, QWidget *accessoryView)
{
    QWidget *window = input ? input->window() : nullptr;
    if (!window || window == input)
        return;
    const int width = window->width();
    int bottom = window->height();
    if (inputView) {
        if (inputView->parentWidget() != window)
            inputView->setParent(window);
        const int height = inputView->sizeHint().height();
        inputView->setGeometry(0, bottom - height, width, height);
        bottom -= height;
        inputView->raise();
        inputView->show();
    }
    if (accessoryView) {
        if (accessoryView->parentWidget() != window)
            accessoryView->setParent(window);
        const int height = accessoryView->sizeHint().height();
        // In a window 800 high, a keypad of 216 starts at 584 and a bar of 44 at 540, so 260 is
        // posted.
        accessoryView->setGeometry(0, bottom - height, width, height);
        bottom -= height;
        accessoryView->raise();
        accessoryView->show();
    }
    // As a phone's keyboard does, tell the screens how much of the window it now covers.
    if (inputView || accessoryView)
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kKeyboardWillShowNotification),
                                                   double(window->height() - bottom));
}

void RQInputViewHost::hide(QWidget *inputView, QWidget *accessoryView)
{
    // Read before hiding, because afterwards both views would count as not visible and the hide
    // notification would never go out.
    const bool shown = (inputView && inputView->isVisible()) || (accessoryView && accessoryView->isVisible());
    if (inputView)
        inputView->hide();
    if (accessoryView)
        accessoryView->hide();
    if (shown)
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kKeyboardWillHideNotification));
}

bool RQInputViewHost::replace(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot == view)
        return false;
    // Deleted from the event loop, so a view may be replaced from within its own signal handler.
    if (slot)
        slot->deleteLater();
    slot = view;
    if (view)
        view->hide();
    return true;
}
