#pragma once

#include <QString>

class RQCryptoEngine;

// The crypto module, loaded on first use (the application asks for it on a thread at launch).
class RQCryptoModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_crypto");

    // Null where the module is missing or does not load (reason says why). Any thread.
    static RQCryptoEngine *engine(QString *reason = nullptr);
};
