#include "CostSelectCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CostSelectCell::CostSelectCell(const QString &title, const QString &image, QWidget *parent)
    : QWidget(parent), m_title(title), m_image(image)
{
    setCursor(Qt::PointingHandCursor);
}

void CostSelectCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // Our own pictures: a tinted disc with a small chart of the report's kind.
    const int side = width();
    const QRectF disc(side * 0.15, side * 0.1, side * 0.7, side * 0.7);
    static const QColor tints[] = {QColor("#25A9FF"), QColor("#43ce84"), QColor("#f7b852"), QColor("#9459e6"), QColor("#fe957f")};
    const int kind = std::clamp(m_image.right(1).toInt() - 1, 0, 4);
    painter.setPen(Qt::NoPen);
    QColor halo = tints[kind];
    halo.setAlpha(45);
    painter.setBrush(halo);
    painter.drawEllipse(disc);
    painter.setBrush(tints[kind]);
    const QRectF inner = disc.adjusted(disc.width() * 0.25, disc.height() * 0.25, -disc.width() * 0.25, -disc.height() * 0.25);
    if (kind == 1 || kind == 0) {
        painter.drawPie(inner, 90 * 16, (kind == 1 ? 250 : 130) * 16);
        painter.setBrush(tints[kind].lighter(130));
        painter.drawPie(inner, (kind == 1 ? 340 : 220) * 16, (kind == 1 ? 110 : 230) * 16);
    } else if (kind == 2) {
        for (int i = 0; i < 3; ++i) {
            const double h = inner.height() * (0.4 + 0.3 * i);
            painter.drawRect(QRectF(inner.left() + i * inner.width() / 3 + 2, inner.bottom() - h, inner.width() / 3 - 4, h));
        }
    } else if (kind == 3) {
        QPen pen(tints[kind], 5, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(inner, 90 * 16, -270 * 16);
        painter.drawLine(inner.center(), inner.center() + QPointF(0, -inner.height() / 3));
    } else {
        QPainterPath coin;
        coin.addEllipse(inner);
        painter.drawPath(coin);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawText(inner, Qt::AlignCenter, QStringLiteral("¥"));
    }
    painter.setPen(QColor(51, 51, 51));
    painter.setFont(RQFont::systemFontOfSize(14));
    painter.drawText(QRectF(0, side * 0.85, side, height() - side * 0.85), Qt::AlignHCenter | Qt::AlignTop, m_title);
}

void CostSelectCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()) && m_tapHandler)
        m_tapHandler();
}
