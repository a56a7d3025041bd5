#pragma once

#include <QString>
#include <functional>
#include <memory>

// The fingerprint check of the device. The platform's backend is installed at start; a machine
// without a reader uses one that reports "not available". A reply may arrive on any thread:
// callers hand it to the GUI thread before touching screens or records.
class RQFingerprintAuthenticator
{
public:
    // What the device offers now.
    enum Availability { NotSupported = 0, NotEnrolled = 1, Usable = 2 };
    // Error codes of a failed check, as the phone platform numbers them.
    enum ErrorCode {
        AuthenticationFailed = -1, // the finger did not match
        UserCancel = -2,
        UserFallback = -3, // the user chose the fallback button
        SystemCancel = -4,
        NotAvailable = -6,
    };
    using Reply = std::function<void(bool success, int errorCode)>;

    virtual ~RQFingerprintAuthenticator() = default;

    virtual int availability() const = 0;
    // Shows the system prompt with the reason and the fallback button's title.
    virtual void evaluate(const QString &fallbackTitle, const QString &reason, Reply reply) = 0;
    // Closes a prompt still on screen; its reply then reports a system cancel.
    virtual void invalidate() {}

    static RQFingerprintAuthenticator *shared();
    // Replaces the backend; none puts back the platform's.
    static void setShared(std::unique_ptr<RQFingerprintAuthenticator> authenticator);
};
