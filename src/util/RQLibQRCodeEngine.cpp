/*
 * Reads barcodes from grey images with zxing-cpp and draws QR symbols with libqrencode. The two
 * shorter decode methods narrow the request to QR codes and end in decodeGreyOfKinds, which does
 * the reading; a null text means nothing was read. Encoding runs the other way, from bytes to an
 * image with one pixel per module, and a null image means failure.
 */
#include "RQLibQRCodeEngine.h"

#include "RQQRCodeDecoder.h"

// text() in UTF-8, the form this library moves to
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <qrencode.h>

QString RQLibQRCodeEngine::decodeGrey(const QImage &grey)
{
    return decodeGreyWithCorners(grey, nullptr);
}

QString RQLibQRCodeEngine::decodeGreyWithCorners(const QImage &grey, QList<QPointF> *corners)
{
    return decodeGreyOfKinds(grey, RQQRCodeDecoder::QRCode, corners);
}

QString RQLibQRCodeEngine::decodeGreyOfKinds(const QImage &grey, int kinds, QList<QPointF> *corners)
{
    // The view below reads one brightness byte per pixel, so another pixel format would be
    // misread; callers convert first.
    if (grey.isNull() || grey.format() != QImage::Format_Grayscale8)
        return QString();
    ZXing::BarcodeFormats formats;
    // kinds is a set of bits, so several formats can be looked for in one pass.
    if (kinds & RQQRCodeDecoder::QRCode)
        formats |= ZXing::BarcodeFormat::QRCode;
    if (kinds & RQQRCodeDecoder::EAN13Code)
        formats |= ZXing::BarcodeFormat::EAN13;
    if (kinds & RQQRCodeDecoder::EAN8Code)
        formats |= ZXing::BarcodeFormat::EAN8;
    if (kinds & RQQRCodeDecoder::Code128Code)
        formats |= ZXing::BarcodeFormat::Code128;
    // No kind asked for reads nothing (zxing-cpp would take an empty set as every kind).
    if (formats.empty())
        return QString();
    // The view borrows the image's pixels without copying. The row stride is passed because QImage
    // pads its lines to four bytes: a 10-pixel row takes 12.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return QString();
    // The list is touched only after a successful read, so a failed one leaves the caller's old
    // corners in place. The order runs top left, top right, bottom right, bottom left.
    if (corners) {
        const ZXing::Position &position = result.position();
        corners->clear();
        for (const ZXing::PointI &point : {position.topLeft(), position.topRight(), position.bottomRight(), position.bottomLeft()})
            corners->append(QPointF(point.x, point.y));
    }
    return QString::fromStdString(result.text());
}

namespace {

QRecLevel rqErrorCorrection(int level)
{
    switch (level) {
    case 0:
        return QR_ECLEVEL_L;
    case 2:
        return QR_ECLEVEL_Q;
    case 3:
        return QR_ECLEVEL_H;
    default:
        return QR_ECLEVEL_M;
    }
}

} // namespace

QImage RQLibQRCodeEngine::encodeSymbol(const QByteArray &bytes, int errorCorrection, Input input)
{
    if (bytes.isEmpty())
        return QImage();
    // Version 0 in both calls below lets libqrencode take the smallest symbol that holds the data
    // at this level.
    const QRecLevel level = rqErrorCorrection(errorCorrection);
    // encodeString reads up to the first NUL, so it gets a terminated copy.
    QRcode *code = input == Input::Text
        ? QRcode_encodeString(QByteArray(bytes).constData(), 0, level, QR_MODE_8, 1)
        : QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, level);
    if (!code)
        return QImage();
    QImage symbol(code->width, code->width, QImage::Format_Grayscale8);
    symbol.fill(255);
    for (int y = 0; y < code->width; ++y) {
        uchar *line = symbol.scanLine(y);
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of a module byte tells dark from light; the other bits describe its
            // role in the symbol and must be masked off.
            if (code->data[y * code->width + x] & 1)
                line[x] = 0;
        }
    }
    // The library allocated the symbol, so it must be freed here once its modules are copied.
    QRcode_free(code);
    return symbol;
}

#include "moc_RQLibQRCodeEngine.cpp"
