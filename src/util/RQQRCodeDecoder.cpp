/*
 * Both simpler calls end in stringOfKindsFromImage, which gets the engine from RQQRCodeModule,
 * hands it an 8-bit grey copy of the picture, and answers an empty, non-null text when nothing can
 * be read.
 */
#include "RQQRCodeDecoder.h"

#include "RQQRCodeEngine.h"
#include "RQQRCodeModule.h"

QString RQQRCodeDecoder::stringFromCiImage(const QImage &image)
{
    return stringFromCiImage(image, nullptr);
}

QString RQQRCodeDecoder::stringFromCiImage(const QImage &image, QList<QPointF> *corners)
{
    return stringOfKindsFromImage(image, QRCode, corners);
}

QString RQQRCodeDecoder::stringOfKindsFromImage(const QImage &image, int kinds, QList<QPointF> *corners)
{
    // Cleared before the early returns, so a reused list never keeps the corners of an earlier
    // image.
    if (corners)
        corners->clear();
    if (image.isNull())
        return QStringLiteral("");
    // A missing module reads as no code; the loader has said why in the log.
    RQQRCodeEngine *engine = RQQRCodeModule::engine();
    if (!engine)
        return QStringLiteral("");
    const QString text = engine->decodeGreyOfKinds(image.convertToFormat(QImage::Format_Grayscale8), kinds, corners);
    return text.isNull() ? QStringLiteral("") : text;
}
