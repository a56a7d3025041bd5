/*
 * Hosts a content view as a sheet for one use: showInView places it over a host, and hide(index)
 * reports the choice and schedules deletion. The two flags are never reset, so a sheet cannot be
 * shown this way twice.
 */
#include "RQUIActionSheet.h"

#include "RQKeyWindow.h"
#include "RQScreen.h"

RQUIActionSheet::RQUIActionSheet(QWidget *contentView, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RQUIActionSheet"));
    QWidget::hide();
    m_sheetBg = contentView;
    if (contentView) {
        contentView->setParent(this);
        contentView->move(0, 0);
    }
}

void RQUIActionSheet::showInView(QWidget *view)
{
    if (m_shown || m_closed)
        return;
    QWidget *host = view ? view : RQKeyWindow::keyWindow();
    if (!host)
        return;
    m_shown = true;
    // Changing the parent hides a widget, so show() comes later.
    setParent(host);
    layoutSubviews();
    if (m_sheetBg)
        m_sheetBg->show();
    show();
    raise();
}

void RQUIActionSheet::layoutSubviews()
{
    const QRectF screen = RQScreen::mainScreenBounds();
    const int contentHeight = m_sheetBg ? m_sheetBg->height() : 0;
    setGeometry(0, qRound(screen.height()) - contentHeight - 50, qRound(screen.width()), contentHeight);
}

void RQUIActionSheet::hide(int buttonIndex)
{
    if (m_closed)
        return;
    // Set before the signal, so a slot that calls hide(index) again causes no second report.
    m_closed = true;
    emit clickedButtonAtIndex(buttonIndex);
    QWidget::hide();
    deleteLater();
}

#include "moc_RQUIActionSheet.cpp"
