/*
 * Builds a filter chip from two child labels, the title and the delete mark, and turns a left
 * click anywhere on it into one call to the delegate. The press is remembered in m_pressed, the
 * release decides whether it was a tap, and paintEvent adds the border around the children.
 */
#include "FilterSelectedView.h"

#include "FilterSelectedViewDelegate.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQStringSize.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

FilterSelectedView::FilterSelectedView(const QString &title, qint64 index, double xPoint, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("filterSelectedView"));
    const QFont font = RQFont::systemFontOfSize(14);
    const double w = RQStringSize::textSizeWithFont(title, font).width();
    // With a title 40 wide the chip is 65 wide: the title covers 5 to 45 and the mark 50 to 57.
    setGeometry(QRectF(xPoint, 10, w + 25, 28).toRect());
    setProperty("tag", index);

    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(font);
    m_titleLabel->setGeometry(QRectF(5, 5, w, 18).toRect());
    // Both children let the mouse through, so press and release reach the chip itself.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_deleteImageView = new QLabel(this);
    m_deleteImageView->setObjectName(QStringLiteral("deleteImageView"));
    m_deleteImageView->setScaledContents(true);
    m_deleteImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("delete02")));
    m_deleteImageView->setGeometry(int(std::lround(w + 10)), 11, 7, 7);
    m_deleteImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FilterSelectedView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void FilterSelectedView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // tap comes last because the delegate may dispose of the chip; touch no member after it.
    if (tapped)
        tap();
}

void FilterSelectedView::tap()
{
    if (m_delegate)
        m_delegate->shouldDeleteSelectedView(this);
}

void FilterSelectedView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath border;
    // Inset by half the 0.5 pen width, so the stroke stays inside the widget.
    border.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
    painter.setPen(QPen(QColor(182, 223, 253), 0.5));
    painter.drawPath(border);
}

#include "moc_FilterSelectedView.cpp"
