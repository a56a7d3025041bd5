#pragma once

#include <QString>

class RQQRCodeEngine;

// The QR code module, loaded when a code is first read or drawn.
class RQQRCodeModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_qrcode");

    // Null where the module is missing or does not load (reason says why).
    static RQQRCodeEngine *engine(QString *reason = nullptr);
};
