#pragma once

#include <QImage>
#include <QString>

// Reads QR codes out of pictures (photos of invoices, business cards, saved code images).
class RQQRCodeDecoder
{
public:
    // The message of the first QR code found in the image, searched thoroughly (turned codes
    // included); the empty text for a null image or one without a QR code.
    static QString stringFromCiImage(const QImage &image);
};
