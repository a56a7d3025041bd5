#include "RQKeyWindow.h"

#include "RQProgressHUB.h"

#include <QApplication>
#include <QWidget>

QWidget *RQKeyWindow::keyWindow()
{
    return RQProgressHUB::keyWindow();
}

void RQKeyWindow::endEditing()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // An inactive window still keeps its focus child, the input its keyboard belongs to.
    if (QWidget *window = keyWindow()) {
        if (QWidget *focused = window->focusWidget())
            focused->clearFocus();
    }
}
