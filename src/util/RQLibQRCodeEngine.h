#pragma once

#include "RQQRCodeEngine.h"

#include <QObject>

// The QR code module's root object: reading on zxing-cpp, drawing on libqrencode.
class RQLibQRCodeEngine : public QObject, public RQQRCodeEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQQRCodeEngine_iid)
    Q_INTERFACES(RQQRCodeEngine)
public:
    QString decodeGrey(const QImage &grey) override;
    QString decodeGreyWithCorners(const QImage &grey, QList<QPointF> *corners) override;
    QString decodeGreyOfKinds(const QImage &grey, int kinds, QList<QPointF> *corners) override;
    QImage encodeSymbol(const QByteArray &bytes, int errorCorrection, Input input) override;
};
