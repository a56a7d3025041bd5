#include "HotelConfirmTopCellBgView.h"

#include <QPainter>
#include <QPen>

HotelConfirmTopCellBgView::HotelConfirmTopCellBgView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hotelConfirmTopCellBgView"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void HotelConfirmTopCellBgView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(211, 211, 211));
    pen.setWidthF(0.5);
    painter.setPen(pen);
    const double top = height() - kStripHeight;
    painter.drawLine(QLineF(0, top, width(), top));
    for (int third = 1; third <= 2; ++third) {
        const double x = width() * third / 3.0;
        painter.drawLine(QLineF(x, top, x, height()));
    }
}

#include "moc_HotelConfirmTopCellBgView.cpp"
