#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

// Reads QR codes (and, where asked, a few bar-code kinds) out of pictures: photos of invoices,
// business cards, saved code images.
class RQQRCodeDecoder
{
public:
    // The kinds of code a reader may be asked for, as flags.
    enum CodeKind { QRCode = 0x1, EAN13Code = 0x2, EAN8Code = 0x4, Code128Code = 0x8 };

    // The message of the first QR code found in the image, searched thoroughly (turned codes
    // included); the empty text for a null image or one without a QR code.
    static QString stringFromCiImage(const QImage &image);
    // The same, with the code's corners in the image (top left, top right, bottom right, bottom
    // left); none when no code was found.
    static QString stringFromCiImage(const QImage &image, QList<QPointF> *corners);
    // The text of the first code of the kinds (CodeKind flags) in the image, with its corners.
    static QString stringOfKindsFromImage(const QImage &image, int kinds, QList<QPointF> *corners);
};
