#include "RQQRCodeDecoder.h"

// text() in UTF-8, the form this library moves to
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

QString RQQRCodeDecoder::stringFromCiImage(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("");
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return QStringLiteral("");
    return QString::fromStdString(result.text());
}
