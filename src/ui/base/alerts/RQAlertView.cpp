#include "RQAlertView.h"

#include "RQColor.h"
#include "RQKeyWindow.h"

#include <QEvent>
#include <QPainter>

namespace {
// The backdrop's darkness behind an alert.
constexpr double kBackdropAlpha = 0.4;
}

RQAlertView::RQAlertView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RQAlertView"));
    setProperty("tag", kTag);
    setAttribute(Qt::WA_NoMousePropagation);
    hide();
}

void RQAlertView::setContainerView(QWidget *view)
{
    if (m_containerView)
        m_containerView->removeEventFilter(this);
    m_containerView = view;
    if (view) {
        view->setParent(this);
        view->installEventFilter(this);
        centreContent();
    }
}

void RQAlertView::showInView(QWidget *view)
{
    if (m_shown)
        return;
    RQKeyWindow::endEditing();
    QWidget *host = view ? view : RQKeyWindow::keyWindow();
    if (!host)
        return;
    m_shown = true;
    setParent(host);
    setGeometry(host->rect());
    centreContent();
    if (m_containerView)
        m_containerView->show();
    show();
    raise();
}

void RQAlertView::close()
{
    if (m_closed)
        return;
    m_closed = true;
    hide();
    emit closed();
    deleteLater();
}

void RQAlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor dim = RQColor::blackColor();
    dim.setAlphaF(kBackdropAlpha);
    painter.fillRect(rect(), dim);
}

void RQAlertView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreContent();
}

bool RQAlertView::eventFilter(QObject *watched, QEvent *event)
{
    // The content may grow when its owner lays it out again; it stays centred.
    if (watched == m_containerView && event->type() == QEvent::Resize)
        centreContent();
    return QWidget::eventFilter(watched, event);
}

void RQAlertView::centreContent()
{
    if (!m_containerView)
        return;
    const QSize size = m_containerView->size();
    const QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (m_containerView->pos() != origin)
        m_containerView->move(origin);
}

#include "moc_RQAlertView.cpp"
