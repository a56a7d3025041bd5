#include "RQInputViewHost.h"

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
        accessoryView->setGeometry(0, bottom - height, width, height);
        accessoryView->raise();
        accessoryView->show();
    }
}

void RQInputViewHost::hide(QWidget *inputView, QWidget *accessoryView)
{
    if (inputView)
        inputView->hide();
    if (accessoryView)
        accessoryView->hide();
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
