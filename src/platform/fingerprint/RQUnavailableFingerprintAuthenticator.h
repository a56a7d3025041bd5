#pragma once

#include "RQFingerprintAuthenticator.h"

// Linux has no fingerprint service the application can use: nothing is supported, and a check
// fails at once as not available.
class RQUnavailableFingerprintAuthenticator : public RQFingerprintAuthenticator
{
public:
    int availability() const override { return NotSupported; }
    void evaluate(const QString &fallbackTitle, const QString &reason, Reply reply) override;
};
