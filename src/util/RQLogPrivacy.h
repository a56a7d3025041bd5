#pragma once

#include <QString>

// Which dictionary keys hold secrets or personal data (tokens, passwords, identity and bank
// numbers) whose values must never reach a log.
class RQLogPrivacy
{
public:
    static bool isSecretKey(const QString &key);
    // What a log prints in place of such a value.
    static QString maskedValue();
};
