#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

// Reads QR codes out of pictures (photos of invoices, business cards, saved code images).
class RQQRCodeDecoder
{
public:
    // The message of the first QR code found in the image, searched thoroughly (turned codes
    // included); the empty text for a null image or one without a QR code.
    static QString stringFromCiImage(const QImage &image);
    // The same, with the code's corners in the image (top left, top right, bottom right, bottom
    // left); none when no code was found.
    static QString stringFromCiImage(const QImage &image, QList<QPointF> *corners);
};
