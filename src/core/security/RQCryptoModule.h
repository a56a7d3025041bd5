#pragma once

#include <QString>

class RQCryptoEngine;

// The crypto module, loaded when something is first encrypted, decrypted or hashed.
class RQCryptoModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_crypto");

    // Null where the module is missing or does not load (reason says why). Any thread.
    static RQCryptoEngine *engine(QString *reason = nullptr);
};
