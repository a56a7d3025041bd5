#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The airlines' logos of the demo back end, drawn in code and served over plain HTTP where the
// application looks for them on the mobile service: a round badge in the carrier's colours with
// a swept wing, varied by the carrier code so that an airline always looks the same. Shapes
// only, no text, so drawing needs no fonts.
//
//   GET /dvmobile/userpic/airpng/imageCODE.png   the logo of carrier CODE (two or three
//                                                 letters or digits, lower case)
class DemoAirlineLogos
{
public:
    static inline const QString PathPrefix = QStringLiteral("/dvmobile/userpic/airpng/");
    static inline const QString Action = QStringLiteral("airlineLogo");

    struct Picture
    {
        int status = 404;
        QByteArray contentType;
        QByteArray body;
    };
    // The logo a path names; 404 for a path that names none.
    static Picture answer(const QString &path);

    static QImage drawLogo(const QString &carrierCode, int side);
};
