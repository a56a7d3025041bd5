#include "RQFlightComfirmInfoHeaderView.h"

#include "RQColor.h"
#include "RQImage.h"
#include "RQFlightTicketConfirmCell.h"
#include "RQFlightTicketConfirmOtherHeadView.h"

#include <QPainter>

RQFlightComfirmInfoHeaderView::RQFlightComfirmInfoHeaderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("flightComfirmHeaderView"));
}

QImage RQFlightComfirmInfoHeaderView::imageWithNumberIndex(quint64 number)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = RQColor::navigationBarColor();
    painter.setPen(QPen(colour, 5));
    painter.drawEllipse(QRectF(2.5, 2.5, 95, 95));
    QFont font = painter.font();
    font.setPixelSize(70);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 100, 100), Qt::AlignCenter, QString::number(number));
    return image;
}

void RQFlightComfirmInfoHeaderView::setDataSource(const RQFlightData &data)
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    const int w = parentWidget() && parentWidget()->width() > 0 ? parentWidget()->width() : (width() > 0 ? width() : 375);
    int y = 0;
    for (const RQFlightData::Leg &leg : data.entityList()) {
        auto *view = new RQFlightTicketConfirmCell(this);
        view->setObjectName(QStringLiteral("flightLeg%1").arg(leg->ticketIndex));
        if (leg->entity())
            view->setDataSource(*leg->entity());
        if (data.tripType == RQFlightData::RoundTrip) {
            view->logoImageView()->setPixmap(RQImage::pixmapNamed(leg->ticketIndex == 0 ? QStringLiteral("air_ticket_message_go_icon")
                                                                                        : QStringLiteral("air_ticket_message_back_icon")));
            view->logoImageView()->setProperty("badge", leg->ticketIndex == 0 ? QStringLiteral("go") : QStringLiteral("back"));
        } else if (data.tripType == RQFlightData::MultiLeg) {
            view->logoImageView()->setPixmap(QPixmap::fromImage(imageWithNumberIndex(leg->ticketIndex + 1)));
            view->logoImageView()->setProperty("badge", QString::number(leg->ticketIndex + 1));
        }
        view->setGeometry(0, y, w, RQFlightTicketConfirmCell::kHeight);
        view->show();
        y += RQFlightTicketConfirmCell::kHeight;
    }
    auto *price = new RQFlightTicketConfirmOtherHeadView(this);
    price->setDataSource(data);
    price->setGeometry(0, y, w, RQFlightTicketConfirmOtherHeadView::kHeight);
    price->show();
    setFixedSize(w, y + RQFlightTicketConfirmOtherHeadView::kHeight);
}

QList<RQFlightTicketConfirmCell *> RQFlightComfirmInfoHeaderView::legViews() const
{
    return findChildren<RQFlightTicketConfirmCell *>(QString(), Qt::FindDirectChildrenOnly);
}

RQFlightTicketConfirmOtherHeadView *RQFlightComfirmInfoHeaderView::priceView() const
{
    const auto views = findChildren<RQFlightTicketConfirmOtherHeadView *>(QString(), Qt::FindDirectChildrenOnly);
    return views.isEmpty() ? nullptr : views.last();
}

#include "moc_RQFlightComfirmInfoHeaderView.cpp"
