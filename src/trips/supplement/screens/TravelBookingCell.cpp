#include "TravelBookingCell.h"

#include "RQImage.h"

#include <QLabel>
#include <QMouseEvent>

TravelBookingCell::TravelBookingCell(QWidget *parent) : QWidget(parent), m_imageView(new QLabel(this))
{
    setObjectName(QStringLiteral("TravelBookingCell"));
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setScaledContents(true);
    // Taps belong to the tile.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString TravelBookingCell::imageNameWithType(qint64 type)
{
    switch (type) {
    case 1:
        return QStringLiteral("机票");
    case 2:
        return QStringLiteral("酒店");
    case 4:
        return QStringLiteral("汽车");
    case 8:
        return QStringLiteral("火车票");
    case 16:
        return QStringLiteral("补单");
    default:
        return QString();
    }
}

void TravelBookingCell::setType(qint64 type)
{
    m_type = type;
    const QString name = imageNameWithType(type);
    if (name.isEmpty())
        return;
    m_imageName = name;
    m_imageView->setPixmap(RQImage::pixmapNamed(name));
    setAccessibleName(name);
}

void TravelBookingCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_imageView->setGeometry(rect());
}

void TravelBookingCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit tapped(m_type);
    QWidget::mouseReleaseEvent(event);
}

#include "moc_TravelBookingCell.cpp"
