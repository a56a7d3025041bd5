#include "RQFingerprintAuthenticator.h"

#include "RQUnavailableFingerprintAuthenticator.h"

namespace {

std::unique_ptr<RQFingerprintAuthenticator> &fingerprintBackend()
{
    static std::unique_ptr<RQFingerprintAuthenticator> backend;
    return backend;
}

} // namespace

RQFingerprintAuthenticator *RQFingerprintAuthenticator::shared()
{
    std::unique_ptr<RQFingerprintAuthenticator> &backend = fingerprintBackend();
    if (!backend)
        backend = std::make_unique<RQUnavailableFingerprintAuthenticator>();
    return backend.get();
}

void RQFingerprintAuthenticator::setShared(std::unique_ptr<RQFingerprintAuthenticator> authenticator)
{
    fingerprintBackend() = std::move(authenticator);
}
