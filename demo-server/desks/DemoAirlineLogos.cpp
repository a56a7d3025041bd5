/*
 * Answers a logo path with a PNG drawn on the spot. The carrier code captured from the path
 * becomes a checksum, which picks two palette colours and the sweep of the wing, so equal codes
 * give equal pictures without any being stored. A path that does not match returns the Picture
 * with its defaults.
 */
#include "DemoAirlineLogos.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

constexpr int kLogoSide = 64;

const QList<QColor> &logoColours()
{
    // The order and number of colours feed the modulo in drawLogo, so adding or moving one
    // recolours existing carriers.
    static const QList<QColor> colours{QColor(0xc8, 0x10, 0x2e), QColor(0x00, 0x3a, 0x8c), QColor(0x00, 0x7a, 0x5e),
                                       QColor(0xe3, 0x8b, 0x00), QColor(0x5b, 0x2c, 0x83), QColor(0x00, 0x8c, 0xc8),
                                       QColor(0x8b, 0x1a, 0x1a), QColor(0x1d, 0x4f, 0x2b)};
    return colours;
}

} // namespace

DemoAirlineLogos::Picture DemoAirlineLogos::answer(const QString &path)
{
    // Codes are plain words, so a path can never reach anything but a drawing.
    static const QRegularExpression pattern(QStringLiteral("^/dvmobile/userpic/airpng/image([a-z0-9]{2,3})\\.png$"));
    Picture picture;
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch())
        return picture;
    // Writes straight into picture.body, so saving the image fills the reply.
    QBuffer buffer(&picture.body);
    buffer.open(QIODevice::WriteOnly);
    drawLogo(match.captured(1), kLogoSide).save(&buffer, "PNG");
    picture.status = 200;
    picture.contentType = "image/png";
    return picture;
}

QImage DemoAirlineLogos::drawLogo(const QString &carrierCode, int side)
{
    // A checksum of the code: the same colours on every run and machine (qHash is seeded).
    const quint32 seed = qChecksum(carrierCode.toLower().toLatin1());
    const QList<QColor> &colours = logoColours();
    const QColor main = colours.at(int(seed % quint32(colours.size())));
    // Seed 1000 gives 1000 % 8 = 0 for main and (142 + 3) % 8 = 1 here.
    const QColor second = colours.at(int((seed / 7u + 3u) % quint32(colours.size())));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the badge are never
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    painter.setPen(Qt::NoPen);
    painter.setBrush(main);
    painter.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    painter.setBrush(Qt::white);
    // Covers all but a rim a tenth of the side wide, 6.4 pixels at side 64.
    painter.drawEllipse(QRectF(s * 0.14, s * 0.14, s * 0.72, s * 0.72));
    // A wing swept by an angle of the carrier's own.
    const double sweep = 0.18 + double(seed % 5u) * 0.04;
    QPainterPath wing;
    // The sweep runs from 0.18 to 0.34 in five steps; at 0.18 the wing starts at 0.665 of the
    // height, and the second curve ends on this same point to close the outline.
    wing.moveTo(s * 0.22, s * (0.62 + sweep / 4));
    wing.cubicTo(s * 0.40, s * (0.30 - sweep / 2), s * 0.62, s * 0.28, s * 0.80, s * 0.34);
    wing.cubicTo(s * 0.60, s * 0.42, s * 0.46, s * 0.52, s * 0.22, s * (0.62 + sweep / 4));
    // Both picks can coincide, as for seed 3, where each gives index 3; the darker shade then sets
    // the wing apart from the bar.
    painter.setBrush(second == main ? main.darker(140) : second);
    painter.drawPath(wing);
    painter.setBrush(main);
    painter.drawRect(QRectF(s * 0.30, s * 0.66, s * 0.40, s * 0.06));
    return image;
}
