/*
 * Turns a request path into an encoded picture drawn with QPainter, and builds the addresses that
 * lead to those paths. answer() takes the path apart, has a facade or a room drawn and encodes the
 * result; nothing is kept between requests, so each one draws afresh. The varied details come from
 * numbers seeded by a hash of the hotel code, or of hotel code and room type, which is why one
 * path gives the same picture each time. The address builders and the pattern in answer() spell
 * out the same path format and have to change together.
 */
#include "DemoHotelPhotos.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>

namespace {

const QSize kPhotoSize(640, 427);
const QSize kThumbSize(160, 160);
// roomImages() also reports this size as the picture's width and height, so the description and
// the drawing agree.
const QSize kRoomSize(320, 320);

// Stable across runs and machines (qHash is seeded per process).
quint32 photoSeed(const QString &text)
{
    // Each UTF-16 unit is mixed in whole. Unsigned overflow wraps in C++, so the multiplication
    // gives the same 32 bits everywhere. Changing either constant would give every hotel a new
    // look.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

// A small repeatable sequence of numbers for one picture.
class Dice
{
public:
    // A state of zero would stay zero through all the shifts and xors below, so a zero seed is
    // replaced by 1.
    explicit Dice(quint32 seed) : m_state(seed ? seed : 1u) {}
    quint32 next()
    {
        // Three xor-shifts make the next state, which is also the number returned. From state 1
        // they give 8193, then 8193 again, then 270369.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Both ends are included: between(5, 16) is 5 plus a remainder of 0 to 11. high must not be
    // below low, as high = low - 1 would divide by zero.
    int between(int low, int high) { return low + int(next() % quint32(high - low + 1)); }
    bool chance(int percent) { return int(next() % 100u) < percent; }

private:
    quint32 m_state;
};

QColor pick(Dice &dice, const QList<QColor> &colours)
{
    // Takes one number from the dice, and the list must not be empty because its size is the
    // divisor.
    return colours.at(int(dice.next() % quint32(colours.size())));
}

const QList<QColor> &facadeColours()
{
    // The seed is reduced modulo the length of this list, so adding, removing or reordering
    // colours repaints existing hotels.
    static const QList<QColor> colours{QColor(0xd9, 0xc7, 0xa8), QColor(0xb8, 0xc4, 0xcf), QColor(0xe6, 0xe1, 0xd8),
                                       QColor(0x9a, 0xa7, 0xb3), QColor(0xc9, 0x8f, 0x6d), QColor(0x7f, 0x8c, 0x99),
                                       QColor(0xe8, 0xd5, 0xb5), QColor(0xa6, 0x7c, 0x5b)};
    return colours;
}

const QList<QColor> &accentColours()
{
    static const QList<QColor> colours{QColor(0xc0, 0x39, 0x2b), QColor(0x2e, 0x86, 0xc1), QColor(0x1e, 0x84, 0x49),
                                       QColor(0xd4, 0xac, 0x0d), QColor(0x8e, 0x44, 0xad), QColor(0xca, 0x6f, 0x1e)};
    return colours;
}

// The addresses end in .jpg whichever format comes out, so contentType is what tells the receiver
// the real one.
QByteArray encode(const QImage &image, QByteArray *contentType)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG keeps photos small; PNG is always built in, should the JPEG plugin be missing.
    if (QImageWriter::supportedImageFormats().contains("jpeg")) {
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        if (writer.write(image)) {
            *contentType = "image/jpeg";
            return bytes;
        }
        // A failed JPEG write may have left some bytes behind. Both the array and the write
        // position go back to the start, so that the PNG does not follow a broken beginning.
        bytes.clear();
        buffer.seek(0);
    }
    image.save(&buffer, "PNG");
    *contentType = "image/png";
    return bytes;
}

// base is the foot of the trunk, and the crown reaches 1.05 times size above it. The painter's pen
// and brush stay changed afterwards.
void drawTree(QPainter &painter, const QPointF &base, double size)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6e, 0x4b, 0x2a));
    painter.drawRect(QRectF(base.x() - size * 0.06, base.y() - size * 0.45, size * 0.12, size * 0.45));
    painter.setBrush(QColor(0x3f, 0x8f, 0x3a));
    painter.drawEllipse(base + QPointF(0, -size * 0.7), size * 0.35, size * 0.35);
    painter.setBrush(QColor(0x4f, 0xa5, 0x47));
    painter.drawEllipse(base + QPointF(-size * 0.12, -size * 0.78), size * 0.22, size * 0.22);
}

} // namespace

int DemoHotelPhotos::photoCount(const QString &hotelCode)
{
    // The remainder is 0, 1 or 2, giving 3 to 5 photos. hotelImages() lists that many and answer()
    // refuses views beyond it, so both must keep asking this method.
    return 3 + int(photoSeed(hotelCode) % 3u);
}

QJsonArray DemoHotelPhotos::hotelImages(const QString &baseUrl, const QString &hotelCode)
{
    QJsonArray images;
    // Keys count from 1 but the paths count from 0: the entry with key "1" points to photo-0.jpg.
    for (int i = 0; i < photoCount(hotelCode); ++i)
        images.append(QJsonObject{{QStringLiteral("key"), QString::number(i + 1)},
                                  {QStringLiteral("value"), QStringLiteral("%1%2%3/photo-%4.jpg").arg(baseUrl, PathPrefix, hotelCode).arg(i)}});
    return images;
}

QString DemoHotelPhotos::thumbnailURL(const QString &baseUrl, const QString &hotelCode)
{
    return QStringLiteral("%1%2%3/thumb.jpg").arg(baseUrl, PathPrefix, hotelCode);
}

QJsonArray DemoHotelPhotos::roomImages(const QString &baseUrl, const QString &hotelCode, const QString &roomTypeCode, int beds)
{
    // Any bed count other than 2 is written as 1, because the pattern in answer() accepts only
    // these two digits.
    return QJsonArray{QJsonObject{
        {QStringLiteral("uRL"), QStringLiteral("%1%2%3/room-%4-%5.jpg").arg(baseUrl, PathPrefix, hotelCode, roomTypeCode).arg(beds == 2 ? 2 : 1)},
        {QStringLiteral("width"), kRoomSize.width()},
        {QStringLiteral("height"), kRoomSize.height()},
        {QStringLiteral("roomTypeCode"), roomTypeCode}}};
}

DemoHotelPhotos::Picture DemoHotelPhotos::answer(const QString &path)
{
    // Codes are plain words, so a path can never reach anything but a drawing.
    static const QRegularExpression pattern(
        QStringLiteral("^/hotelphotos/([A-Za-z0-9]{1,32})/(?:(thumb)|photo-(\\d{1,2})|room-([A-Za-z0-9]{1,16})-([12]))\\.jpg$"));
    // Starts out as a 404 with an empty body, so the early returns below need to set nothing.
    Picture picture;
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch())
        return picture;
    const QString code = match.captured(1);
    QImage image;
    // Groups of the alternatives that did not match are empty, so the filled one tells which
    // picture is wanted: 2 for the thumbnail, 3 for a view, otherwise 4 and 5 for a room type and
    // its beds.
    if (!match.captured(2).isEmpty()) {
        image = drawFacade(code, 0, kThumbSize);
    } else if (!match.captured(3).isEmpty()) {
        const int view = match.captured(3).toInt();
        // The pattern lets through any number of one or two digits. For a hotel with 4 photos,
        // photo-3 is drawn and photo-4 stays a 404.
        if (view >= photoCount(code))
            return picture;
        image = drawFacade(code, view, kPhotoSize);
    } else {
        image = drawRoom(code, match.captured(4), match.captured(5).toInt(), kRoomSize);
    }
    picture.status = 200;
    picture.body = encode(image, &picture.contentType);
    return picture;
}

QImage DemoHotelPhotos::drawFacade(const QString &hotelCode, int view, const QSize &size)
{
    // The view number plays no part in the seed, so all views show the same building. The draws
    // below depend on their order: one inserted or moved changes everything drawn after it.
    Dice dice(photoSeed(hotelCode));
    const QColor facade = pick(dice, facadeColours());
    const QColor accent = pick(dice, accentColours());
    const int floors = dice.between(5, 16);
    const int columns = dice.between(4, 9);
    // The building takes 38 to 68 percent of the picture's width.
    const double widthShare = 0.38 + dice.between(0, 30) / 100.0;
    const bool trees = dice.chance(70);
    const bool crown = dice.chance(50);
    // Odd views are taken at dusk, and every view from a little further along the street.
    const bool dusk = view % 2 == 1;
    // Views 0 to 4 move the building by -0.15, -0.02, 0.11, 0.24 and 0.37 of the width, or the
    // mirror image of that. At the far views it may run over the edge, where the painter clips it.
    const double shift = (view * 0.13 - 0.15) * (dice.chance(50) ? 1 : -1);

    // The new image holds uninitialised pixels, so the sky has to fill all of it before anything
    // else is drawn.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Nearly all measures are shares of w and h, which lets the same code draw the wide photo and
    // the square thumbnail.
    const double w = size.width(), h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, dusk ? QColor(0x1b, 0x26, 0x4f) : QColor(0x6f, 0xa8, 0xdc));
    sky.setColorAt(0.75, dusk ? QColor(0xf0, 0x8a, 0x4b) : QColor(0xdd, 0xee, 0xfa));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dusk ? QColor(0xff, 0xe4, 0xa8) : QColor(0xff, 0xf6, 0xd5));
    painter.drawEllipse(QPointF(w * (0.15 + 0.1 * view), h * (dusk ? 0.55 : 0.16)), h * 0.06, h * 0.06);

    // Neighbours behind, lower and greyer.
    painter.setBrush(dusk ? QColor(0x3a, 0x3f, 0x55) : QColor(0xa9, 0xb7, 0xc4));
    // Painted before the hotel so that it covers them. They rise at most half the picture's
    // height, while the hotel rises 0.73 of it.
    for (int i = 0; i < 4; ++i) {
        const double bw = w * (0.12 + dice.between(0, 10) / 100.0);
        const double bh = h * (0.25 + dice.between(0, 25) / 100.0);
        painter.drawRect(QRectF(w * (i * 0.27 - 0.05), h * 0.85 - bh, bw, bh));
    }

    const double groundTop = h * 0.85;
    painter.fillRect(QRectF(0, groundTop, w, h - groundTop), dusk ? QColor(0x44, 0x44, 0x48) : QColor(0x9e, 0x9e, 0xa2));
    painter.fillRect(QRectF(0, groundTop, w, h * 0.02), QColor(0xcc, 0xcc, 0xcc));

    const double bw = w * widthShare;
    const double bx = w * (0.5 + shift) - bw / 2;
    const double top = h * 0.12;
    const double bh = groundTop - top;
    QLinearGradient wall(bx, 0, bx + bw, 0);
    wall.setColorAt(0, dusk ? facade.darker(170) : facade);
    wall.setColorAt(1, dusk ? facade.darker(220) : facade.darker(125));
    painter.setBrush(wall);
    painter.drawRect(QRectF(bx, top, bw, bh));
    if (crown) {
        painter.setBrush(facade.darker(dusk ? 200 : 140));
        // Juts out 3 percent on each side and reaches slightly below the roof line, so no sky
        // shows between crown and wall.
        painter.drawRect(QRectF(bx - bw * 0.03, top - h * 0.03, bw * 1.06, h * 0.035));
    }
    // The sign band under the roof in the brand's colour.
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(bx + bw * 0.25, top + h * 0.015, bw * 0.5, h * 0.045), 3, 3);

    const double windowsTop = top + h * 0.08;
    const double lobbyHeight = bh * 0.16;
    // The floors share the space between sign and lobby, so more floors mean lower rows and not a
    // taller building. At height 427 with 10 floors, a row is about 22.8 pixels.
    const double rowHeight = (groundTop - lobbyHeight - windowsTop) / floors;
    const double colWidth = bw / columns;
    // The windows have their own sequence, restarted for each view. Pane by pane the same numbers
    // return, so a pane that is pale by day (below 20) is also lit at dusk (below 55).
    Dice lights(photoSeed(hotelCode) ^ 0x9e3779b9u);
    for (int f = 0; f < floors; ++f) {
        for (int c = 0; c < columns; ++c) {
            const QRectF pane(bx + c * colWidth + colWidth * 0.18, windowsTop + f * rowHeight + rowHeight * 0.18,
                              colWidth * 0.64, rowHeight * 0.6);
            if (dusk)
                painter.setBrush(lights.chance(55) ? QColor(0xff, 0xd8, 0x7a) : QColor(0x2c, 0x33, 0x48));
            else
                painter.setBrush(lights.chance(20) ? QColor(0x9c, 0xc3, 0xe0) : QColor(0x5d, 0x84, 0xa8));
            painter.drawRect(pane);
        }
    }
    // The lobby: glass front and a canopy over the door.
    painter.setBrush(dusk ? QColor(0xf7, 0xd9, 0x9b) : QColor(0x7d, 0xa3, 0xc4));
    painter.drawRect(QRectF(bx + bw * 0.08, groundTop - lobbyHeight, bw * 0.84, lobbyHeight));
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    painter.drawRect(QRectF(bx + bw * 0.42, groundTop - lobbyHeight * 0.8, bw * 0.16, lobbyHeight * 0.8));
    painter.setBrush(accent.darker(dusk ? 150 : 110));
    painter.drawRect(QRectF(bx + bw * 0.3, groundTop - lobbyHeight - h * 0.02, bw * 0.4, h * 0.025));

    if (trees) {
        const double size = h * 0.22;
        // The trunk stands half a tree size from the wall and the crown's radius is 0.35 of it, so
        // the trees frame the facade without covering it.
        drawTree(painter, QPointF(bx - size * 0.5, groundTop + h * 0.02), size);
        drawTree(painter, QPointF(bx + bw + size * 0.5, groundTop + h * 0.02), size);
    }
    // Ends painting before the image is handed out, while the painter is still in scope.
    painter.end();
    return image;
}

QImage DemoHotelPhotos::drawRoom(const QString &hotelCode, const QString &roomTypeCode, int beds, const QSize &size)
{
    // The slash keeps pairs such as "A1" with "2" and "A" with "12" apart. The bed count is left
    // out, so a room type keeps its colours and layout with either number of beds.
    Dice dice(photoSeed(hotelCode + QLatin1Char('/') + roomTypeCode));
    static const QList<QColor> walls{QColor(0xf1, 0xe6, 0xd2), QColor(0xe4, 0xea, 0xe6), QColor(0xec, 0xe0, 0xe8),
                                     QColor(0xdf, 0xe6, 0xef), QColor(0xf3, 0xec, 0xdf)};
    static const QList<QColor> fabrics{QColor(0x8e, 0x44, 0x3a), QColor(0x35, 0x5c, 0x7d), QColor(0x6c, 0x8a, 0x4e),
                                       QColor(0xb0, 0x8d, 0x57), QColor(0x5b, 0x4b, 0x7a)};
    const QColor wall = pick(dice, walls);
    const QColor fabric = pick(dice, fabrics);
    // Mirrors the whole room: window, wall picture, beds and lamp all take their place from this
    // flag.
    const bool windowLeft = dice.chance(50);

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    painter.fillRect(image.rect(), wall);
    painter.setPen(Qt::NoPen);

    // Wooden floor.
    const double floorTop = h * 0.68;
    painter.fillRect(QRectF(0, floorTop, w, h - floorTop), QColor(0xa0, 0x74, 0x4c));
    painter.setBrush(QColor(0x8b, 0x62, 0x3e));
    for (int i = 0; i < 6; ++i)
        painter.drawRect(QRectF(0, floorTop + i * (h - floorTop) / 6, w, 1.5));

    // The window with its curtains.
    const double wx = windowLeft ? w * 0.06 : w * 0.62;
    QLinearGradient view(0, h * 0.12, 0, h * 0.5);
    view.setColorAt(0, QColor(0x8c, 0xc1, 0xe9));
    view.setColorAt(1, QColor(0xe5, 0xf2, 0xfb));
    painter.setBrush(view);
    painter.drawRect(QRectF(wx, h * 0.12, w * 0.32, h * 0.38));
    painter.setBrush(fabric.lighter(140));
    painter.drawRect(QRectF(wx - w * 0.03, h * 0.1, w * 0.07, h * 0.45));
    painter.drawRect(QRectF(wx + w * 0.28, h * 0.1, w * 0.07, h * 0.45));

    // A picture on the wall over the bed.
    const double px = windowLeft ? w * 0.55 : w * 0.15;
    painter.setBrush(QColor(0x5a, 0x4a, 0x3a));
    painter.drawRect(QRectF(px, h * 0.16, w * 0.25, h * 0.16));
    painter.setBrush(fabric.lighter(170));
    // The frame is 4 pixels wide at any picture size, unlike the other measures here, which scale.
    painter.drawRect(QRectF(px + 4, h * 0.16 + 4, w * 0.25 - 8, h * 0.16 - 8));

    // One wide bed or two narrow ones, white sheets and a throw in the room's colour.
    const int count = beds == 2 ? 2 : 1;
    // At a width of 320, two beds come out 76.8 wide with a gap of 25.6, and a single one 160.
    const double total = count == 2 ? w * 0.56 : w * 0.5;
    const double gap = count == 2 ? w * 0.08 : 0;
    const double each = (total - gap) / count;
    const double left = windowLeft ? w - total - w * 0.04 : w * 0.08;
    // The order makes the layers: the sheets cover the foot of the headboard, the pillows lie on
    // both, and the throw comes last.
    for (int b = 0; b < count; ++b) {
        const double x = left + b * (each + gap);
        painter.setBrush(QColor(0x6b, 0x4a, 0x2f));
        painter.drawRect(QRectF(x, h * 0.42, each, h * 0.14));
        painter.setBrush(QColor(0xfa, 0xfa, 0xf7));
        painter.drawRoundedRect(QRectF(x, h * 0.54, each, h * 0.2), 6, 6);
        painter.setBrush(QColor(0xff, 0xff, 0xff));
        const int pillows = count == 2 ? 1 : 2;
        // A wide bed has pillows starting at 8 and 56 percent of its width, each 40 percent wide;
        // a narrow bed has one of 84 percent.
        for (int p = 0; p < pillows; ++p)
            painter.drawRoundedRect(QRectF(x + each * (0.08 + p * 0.48), h * 0.5, each * (pillows == 1 ? 0.84 : 0.4), h * 0.07), 8, 8);
        painter.setBrush(fabric);
        painter.drawRect(QRectF(x, h * 0.66, each, h * 0.06));
    }
    // A lamp beside the bed.
    const double lx = windowLeft ? left - w * 0.1 : left + total + w * 0.03;
    painter.setBrush(QColor(0x4a, 0x3a, 0x2a));
    painter.drawRect(QRectF(lx, h * 0.5, w * 0.08, h * 0.16));
    QRadialGradient glow(QPointF(lx + w * 0.04, h * 0.43), w * 0.08);
    glow.setColorAt(0, QColor(0xff, 0xf1, 0xc7));
    glow.setColorAt(1, QColor(0xf4, 0xd0, 0x8a));
    painter.setBrush(glow);
    QPainterPath shade;
    shade.moveTo(lx + w * 0.01, h * 0.48);
    shade.lineTo(lx + w * 0.07, h * 0.48);
    shade.lineTo(lx + w * 0.06, h * 0.4);
    shade.lineTo(lx + w * 0.02, h * 0.4);
    shade.closeSubpath();
    painter.drawPath(shade);
    painter.end();
    return image;
}
