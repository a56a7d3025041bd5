#pragma once

#include <QString>
#include <functional>

// A fingerprint reader made by the fingerprint module (RQFingerprintEngine): the checks of
// RQFingerprintAuthenticator, with the reader's requests to the user handed to a function.
// Availabilities, error codes and scan states are RQFingerprintAuthenticator's.
class RQFingerprintBackend
{
public:
    using Reply = std::function<void(bool success, int errorCode)>;
    using AvailabilityReply = std::function<void(int availability)>;

    virtual ~RQFingerprintBackend() = default;

    virtual void setScanStateHandler(std::function<void(int state)> handler) = 0;
    virtual int availability() const = 0;
    virtual bool knowsAvailability() const = 0;
    virtual void refreshAvailability(AvailabilityReply reply) = 0;
    virtual void evaluate(Reply reply) = 0;
    virtual void invalidate() = 0;
    virtual void cancelCheck(int errorCode) = 0;
    virtual void setCallTimeoutMs(int ms) = 0;
};
