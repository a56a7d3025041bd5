#include "RQInputViewHost.h"

#include "RQNotificationCenter.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// The keyboard shown last, until its views are hidden or go.
struct ShownKeyboard
{
    QPointer<QWidget> input;
    QPointer<QWidget> inputView;
    QPointer<QWidget> accessoryView;
    int height = 0;
};

ShownKeyboard &shownKeyboard()
{
    static ShownKeyboard shown;
    return shown;
}
} // namespace

void RQInputViewHost::show(QWidget *input, QWidget *inputView, QWidget *accessoryView)
{
    QWidget *window = input ? input->window() : nullptr;
    if (!window || window == input)
        return;
    const int width = window->width();
    int bottom = window->height();
    // The keypad at the window's bottom, the bar above it.
    for (QWidget *view : {inputView, accessoryView}) {
        if (!view)
            continue;
        if (view->parentWidget() != window)
            view->setParent(window);
        const int height = view->sizeHint().height();
        view->setGeometry(0, bottom - height, width, height);
        bottom -= height;
        view->raise();
        view->show();
    }
    // As a phone's keyboard does, tell the screens how much of the window it now covers.
    if (inputView || accessoryView) {
        shownKeyboard() = {input, inputView, accessoryView, window->height() - bottom};
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kKeyboardWillShowNotification),
                                                   double(window->height() - bottom));
        // After the screen's own handling of the focus change (a keyboard manager's scrolling),
        // and only where that left the field covered.
        QPointer<QWidget> field(input);
        QTimer::singleShot(0, input, [field, bottom] {
            if (field && field->hasFocus())
                scrollIntoView(field, bottom);
        });
    }
}

void RQInputViewHost::scrollIntoView(QWidget *input, int keyboardTop)
{
    QWidget *window = input ? input->window() : nullptr;
    if (!window)
        return;
    // The scroll areas holding the input, innermost first, move it until it lies between the
    // top of what they show and the keyboard; an outer one takes what an inner one cannot.
    for (QWidget *up = input->parentWidget(); up && up != window; up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(up);
        if (!area || area->isAncestorOf(input) == false || area->viewport() == input)
            continue;
        QScrollBar *bar = area->verticalScrollBar();
        const QWidget *viewport = area->viewport();
        const int viewTop = viewport->mapTo(window, QPoint(0, 0)).y();
        const int viewBottom = std::min(keyboardTop, viewTop + viewport->height());
        const int top = input->mapTo(window, QPoint(0, 0)).y();
        const int bottom = top + input->height();
        int move = 0;
        if (bottom > viewBottom)
            move = std::min(bottom - viewBottom, top - viewTop);
        else if (top < viewTop)
            move = top - viewTop;
        if (move != 0)
            bar->setValue(bar->value() + move);
    }
}

void RQInputViewHost::hide(QWidget *inputView, QWidget *accessoryView)
{
    const bool shown = (inputView && inputView->isVisible()) || (accessoryView && accessoryView->isVisible());
    if (inputView)
        inputView->hide();
    if (accessoryView)
        accessoryView->hide();
    ShownKeyboard &keyboard = shownKeyboard();
    if ((inputView && inputView == keyboard.inputView) || (accessoryView && accessoryView == keyboard.accessoryView))
        keyboard = {};
    if (shown)
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kKeyboardWillHideNotification));
}

int RQInputViewHost::keyboardHeight(const QWidget *window)
{
    const ShownKeyboard &keyboard = shownKeyboard();
    if (!window || !keyboard.input || keyboard.input->window() != window)
        return 0;
    const bool up = (keyboard.inputView && !keyboard.inputView->isHidden())
                    || (keyboard.accessoryView && !keyboard.accessoryView->isHidden());
    return up ? keyboard.height : 0;
}

bool RQInputViewHost::replace(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot == view)
        return false;
    if (slot)
        slot->deleteLater();
    slot = view;
    if (view)
        view->hide();
    return true;
}
