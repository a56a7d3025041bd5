// Draws the booking grid's tile pictures: each kind's menu icon and name on a white rounded
// card over the grid's grey, at twice the tile's 188 x 202 points.
//   booking-tiles SOURCE_ROOT OUT_DIR   writes OUT_DIR/机票@2x.png, 酒店@2x.png, 汽车@2x.png, 火车票@2x.png, 补单@2x.png
// ("@2x": the picture is 188 x 202 points at two pixels a point).
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: booking-tiles SOURCE_ROOT OUT_DIR\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const struct {
        const char *name;
        const char *icon;
    } tiles[] = {
        {"机票", "src/home/orders/icons/flight.svg"},
        {"酒店", "src/home/orders/icons/hotel.svg"},
        {"汽车", "src/home/orders/icons/car.svg"},
        {"火车票", "src/home/orders/icons/train.svg"},
        {"补单", "src/trips/screens/icons/SingleSupplement.svg"},
    };
    const double scale = 2;
    const QSizeF tile(188, 202);
    for (const auto &t : tiles) {
        QImage image((tile * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(238, 238, 238));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QRectF card = QRectF(QPointF(0, 0), tile).adjusted(6, 6, -6, -6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(card, 8, 8);
        QSvgRenderer icon(root + QLatin1Char('/') + QString::fromUtf8(t.icon));
        if (!icon.isValid()) {
            std::cerr << "cannot read " << t.icon << "\n";
            return 1;
        }
        const double side = std::min(card.width(), card.height()) * 0.4;
        icon.render(&painter, QRectF(card.center().x() - side / 2, card.top() + card.height() * 0.22, side, side));
        painter.setPen(QColor(0x33, 0x33, 0x33));
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(16);
        painter.setFont(font);
        painter.drawText(QRectF(card.left(), card.top() + card.height() * 0.22 + side + 12, card.width(), 24), Qt::AlignCenter,
                         QString::fromUtf8(t.name));
        painter.end();
        const QString file = out + QLatin1Char('/') + QString::fromUtf8(t.name) + QStringLiteral("@2x.png");
        if (!image.save(file, "PNG")) {
            std::cerr << "cannot write " << file.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
