#pragma once

#include <QObject>
#include <QString>
#include <memory>

class RQFingerprintBackend;

// What the fingerprint module gives the application: fprintd, the system's fingerprint service,
// on Qt D-Bus, which the executable does not link (RQFingerprintModule loads it on first use).
class RQFingerprintEngine
{
public:
    virtual ~RQFingerprintEngine() = default;

    // fprintd on the bus at the address (empty: the system bus), checking the prints of the
    // system user named.
    virtual std::unique_ptr<RQFingerprintBackend> createFprintdBackend(const QString &busAddress, const QString &userName) = 0;
};

#define RQFingerprintEngine_iid "com.torvex.RQFingerprintEngine/1.0"
Q_DECLARE_INTERFACE(RQFingerprintEngine, RQFingerprintEngine_iid)
