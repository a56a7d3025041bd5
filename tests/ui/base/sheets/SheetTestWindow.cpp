#include "SheetTestWindow.h"

#include "QrnOverlay.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"

#include <QApplication>

SheetTestWindow::SheetTestWindow()
    : m_window(std::make_unique<QWidget>())
{
    RQScreen::setMainScreenSize(QSizeF(375, 667));
    QrnOverlay::setDurationScale(0);
    m_window->resize(375, 667);
    m_window->show();
    RQProgressHUB::setMainWindow(m_window.get());
}

SheetTestWindow::~SheetTestWindow()
{
    flush();
    RQProgressHUB::setMainWindow(nullptr);
}

void SheetTestWindow::flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
