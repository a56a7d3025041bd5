#include "RQQRCodeDecoder.h"

#include "RQQRCodeEngine.h"
#include "RQQRCodeModule.h"

QString RQQRCodeDecoder::stringFromCiImage(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("");
    // A missing module reads as no code; the loader has said why in the log.
    RQQRCodeEngine *engine = RQQRCodeModule::engine();
    if (!engine)
        return QStringLiteral("");
    const QString text = engine->decodeGrey(image.convertToFormat(QImage::Format_Grayscale8));
    return text.isNull() ? QStringLiteral("") : text;
}
