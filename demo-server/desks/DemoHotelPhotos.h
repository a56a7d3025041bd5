#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QString>

// The demo hotels' photos, drawn in code and served by the demo back end itself over plain
// HTTP: a few views of each hotel's facade (by day and at dusk) and one picture of each room
// type, all varied by the hotel's code so that a hotel always looks the same. Shapes only, no
// text, so drawing needs no fonts (the server is a console program).
//
//   GET /hotelphotos/CODE/thumb.jpg      the list's small picture
//   GET /hotelphotos/CODE/photo-N.jpg    the hotel's photo N (0 … photoCount − 1)
//   GET /hotelphotos/CODE/room-RT-B.jpg  the picture of room type RT with B beds (1 or 2)
class DemoHotelPhotos
{
public:
    static inline const QString PathPrefix = QStringLiteral("/hotelphotos/");
    static inline const QString Action = QStringLiteral("hotelPhoto");

    // How many photos a hotel has (3 to 5).
    static int photoCount(const QString &hotelCode);
    // The hotel's photos as the detail's "images" entries ({"key", "value": address}).
    static QJsonArray hotelImages(const QString &baseUrl, const QString &hotelCode);
    static QString thumbnailURL(const QString &baseUrl, const QString &hotelCode);
    // A room type's "imageList" entries ({"uRL", "width", "height", "roomTypeCode"}).
    static QJsonArray roomImages(const QString &baseUrl, const QString &hotelCode, const QString &roomTypeCode,
                                 int beds);

    struct Picture
    {
        int status = 404;
        QByteArray contentType;
        QByteArray body;
    };
    // The picture a path names; 404 for a path that names none.
    static Picture answer(const QString &path);

    static QImage drawFacade(const QString &hotelCode, int view, const QSize &size);
    static QImage drawRoom(const QString &hotelCode, const QString &roomTypeCode, int beds, const QSize &size);
};
