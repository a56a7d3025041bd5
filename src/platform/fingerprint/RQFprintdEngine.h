#pragma once

#include "RQFingerprintEngine.h"

#include <QObject>

// The fingerprint module's root object: fprintd on Qt D-Bus.
class RQFprintdEngine : public QObject, public RQFingerprintEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQFingerprintEngine_iid)
    Q_INTERFACES(RQFingerprintEngine)
public:
    std::unique_ptr<RQFingerprintBackend> createFprintdBackend(const QString &busAddress, const QString &userName) override;
};
