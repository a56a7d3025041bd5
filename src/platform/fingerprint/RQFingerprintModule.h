#pragma once

#include <QString>

class RQFingerprintEngine;

// The fingerprint module, loaded when the fingerprint reader is first asked for.
class RQFingerprintModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_fingerprint");

    // Null where the module is missing or does not load (reason says why).
    static RQFingerprintEngine *engine(QString *reason = nullptr);
};
