#include "VATTipLabel.h"

#include <QPainter>
#include <QPainterPath>

VATTipLabel::VATTipLabel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vatCameraTip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(kSize.height(), kSize.width());
}

void VATTipLabel::setText(const QString &text)
{
    m_text = text;
    update();
}

void VATTipLabel::centreOn(const QPointF &centre)
{
    setGeometry(QRectF(centre.x() - kSize.height() / 2.0, centre.y() - kSize.width() / 2.0, kSize.height(), kSize.width())
                    .toRect());
}

void VATTipLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width(), 0);
    painter.rotate(90);
    const QRectF box(QPointF(0, 0), QSizeF(kSize));
    QPainterPath rounded;
    rounded.addRoundedRect(box, kSize.height() / 2.0, kSize.height() / 2.0);
    painter.fillPath(rounded, QColor(0, 0, 0, 77));
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, m_text);
}

#include "moc_VATTipLabel.cpp"
