#pragma once

#include "RQFingerprintAuthenticator.h"

#include <memory>

class RQFingerprintBackend;

// The fingerprint check on fprintd, the system's fingerprint service on D-Bus. The lock is
// usable where fprintd's default reader holds prints of the system user the application runs
// as (fprintd keys prints by that user, not by the application's login). A check claims the
// reader, verifies any enrolled finger and gives the reader back; a call left unanswered for the
// call timeout counts as no reader. fprintd shows no prompt: the application shows its own and
// follows the reader's requests through scanStateChanged. The D-Bus side lives in the
// fingerprint module, loaded when the reader is first asked for; without the module there is no
// reader.
class RQFprintdFingerprintAuthenticator : public RQFingerprintAuthenticator
{
    Q_OBJECT
public:
    // A bus address that replaces the system bus (a test's stand-in of fprintd listens there).
    static constexpr const char kBusAddressVariable[] = "TORVEX_FPRINTD_BUS_ADDRESS";
    // fprintd is started on demand and opens the reader when claimed: seconds, not minutes.
    static constexpr int kDefaultCallTimeoutMs = 15000;
    // Fingers that do not match before a check fails, as fprintd's own login module allows.
    static constexpr int kMaxTries = 3;

    // An empty address is the system bus.
    explicit RQFprintdFingerprintAuthenticator(const QString &busAddress);
    ~RQFprintdFingerprintAuthenticator() override;

    // On the bus the environment names, else the system bus. It asks fprintd as soon as it is
    // first used, so that the answer is there when a screen wants it.
    static std::unique_ptr<RQFprintdFingerprintAuthenticator> fromEnvironment();
    // The system user whose prints are checked.
    static QString systemUserName();

    int availability() const override;
    bool knowsAvailability() const override;
    void refreshAvailability(AvailabilityReply reply) override;
    void evaluate(const QString &fallbackTitle, const QString &reason, Reply reply) override;
    bool needsApplicationPrompt() const override { return true; }
    void invalidate() override;
    void cancelCheck(int errorCode) override;

    void setCallTimeoutMs(int ms);

private:
    // The module's reader, made on first use; null where the module does not load.
    RQFingerprintBackend *backend() const;

    QString m_busAddress;
    int m_callTimeoutMs = kDefaultCallTimeoutMs;
    bool m_askOnLoad = false;
    mutable bool m_loadTried = false;
    mutable std::unique_ptr<RQFingerprintBackend> m_backend;
};
