#include "RQFprintdEngine.h"

#include "RQFprintdBackend.h"

std::unique_ptr<RQFingerprintBackend> RQFprintdEngine::createFprintdBackend(const QString &busAddress, const QString &userName)
{
    return std::make_unique<RQFprintdBackend>(busAddress, userName);
}

#include "moc_RQFprintdEngine.cpp"
