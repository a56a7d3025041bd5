#include "TravelBookingCell.h"

#include "RQFont.h"
#include "RQImage.h"

#include <QMouseEvent>
#include <QPainter>

TravelBookingCell::TravelBookingCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TravelBookingCell"));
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
    static const QHash<qint64, QString> kIcons = {{1, QStringLiteral("flight")}, {2, QStringLiteral("hotel")}, {4, QStringLiteral("car")},
                                                  {8, QStringLiteral("train")}, {16, QStringLiteral("SingleSupplement")}};
    m_imageName = name;
    m_title = name;
    m_iconName = kIcons.value(type);
    setAccessibleName(name);
    update();
}

void TravelBookingCell::paintEvent(QPaintEvent *)
{
    // The tile's picture: a white card with the kind's icon and name.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(6, 6, -6, -6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 8, 8);
    const QPixmap icon = RQImage::pixmapNamed(m_iconName);
    const double side = std::min(card.width(), card.height()) * 0.4;
    const QRectF iconRect(card.center().x() - side / 2, card.top() + card.height() * 0.22, side, side);
    if (!icon.isNull()) {
        painter.drawPixmap(iconRect.toRect(), icon);
    } else {
        painter.setBrush(QColor(0x1b, 0x82, 0xd1));
        painter.drawEllipse(iconRect);
    }
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.setFont(RQFont::systemFontOfSize(16));
    painter.drawText(QRectF(card.left(), iconRect.bottom() + 12, card.width(), 24), Qt::AlignCenter, m_title);
}

void TravelBookingCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit tapped(m_type);
    QWidget::mouseReleaseEvent(event);
}

#include "moc_TravelBookingCell.cpp"
