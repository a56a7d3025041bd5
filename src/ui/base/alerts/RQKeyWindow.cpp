#include "RQKeyWindow.h"

#include "RQHUDView.h"
#include "RQProgressHUB.h"

#include <QApplication>
#include <QWidget>

QWidget *RQKeyWindow::keyWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *main = RQProgressHUB::mainWindow(); main && main->isVisible())
        return main;
    // Offscreen no window is ever activated: take the first shown application window.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup
            && w != static_cast<QWidget *>(RQProgressHUB::hudView()))
            return w;
    }
    return RQProgressHUB::mainWindow();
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
