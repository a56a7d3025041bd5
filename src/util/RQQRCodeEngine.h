#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtPlugin>

// What the QR code module gives the application: reading and drawing QR codes on the zxing-cpp
// and libqrencode libraries, which the executable does not link. RQQRCodeModule loads the module
// when a code is first read or drawn.
class RQQRCodeEngine
{
public:
    virtual ~RQQRCodeEngine() = default;

    // The text of the first QR code in the 8-bit grey image, searched thoroughly (turned codes
    // included); the empty text when there is none.
    virtual QString decodeGrey(const QImage &grey) = 0;
    // The same, with the code's four corners in the image (top left, top right, bottom right,
    // bottom left) when one was found.
    virtual QString decodeGreyWithCorners(const QImage &grey, QList<QPointF> *corners) = 0;
    // The first code of the kinds (RQQRCodeDecoder::CodeKind flags) in the image, with its corners.
    virtual QString decodeGreyOfKinds(const QImage &grey, int kinds, QList<QPointF> *corners) = 0;
    // The symbol of the bytes, one 8-bit grey pixel per module (0 dark, 255 light), without a
    // quiet zone; null when the bytes cannot be encoded. Error correction 0–3 is L, M, Q, H; text
    // lets the encoder pick numeric and alphanumeric segments, raw data is all 8-bit.
    enum class Input { Text, Data };
    virtual QImage encodeSymbol(const QByteArray &bytes, int errorCorrection, Input input) = 0;
};

#define RQQRCodeEngine_iid "com.torvex.RQQRCodeEngine/1.3"
Q_DECLARE_INTERFACE(RQQRCodeEngine, RQQRCodeEngine_iid)
