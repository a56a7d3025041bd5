#pragma once

#include "RQFingerprintBackend.h"
#include "RQFprintdFingerprintAuthenticator.h"

#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QDBusConnection;
class QDBusServiceWatcher;

// The fingerprint check on fprintd, the system's fingerprint service on D-Bus (the fingerprint
// module). The lock is
// usable where fprintd's default reader holds prints of the system user the application runs
// as (fprintd keys prints by that user, not by the application's login). A check claims the
// reader, verifies any enrolled finger and gives the reader back. Every call is asynchronous (the
// bus is connected on a worker), and a call left unanswered for the call timeout counts as no
// reader. fprintd shows no prompt:
// the application shows its own and follows the reader's requests through the scan state handler.
class RQFprintdBackend : public QObject, public RQFingerprintBackend
{
    Q_OBJECT
public:
    // An empty address is the system bus.
    RQFprintdBackend(const QString &busAddress, const QString &userName);
    ~RQFprintdBackend() override;

    void setScanStateHandler(std::function<void(int state)> handler) override { m_scanState = std::move(handler); }
    int availability() const override { return m_availability; }
    bool knowsAvailability() const override { return m_knowsAvailability; }
    void refreshAvailability(AvailabilityReply reply) override;
    void evaluate(Reply reply) override;
    void invalidate() override;
    void cancelCheck(int errorCode) override;
    void setCallTimeoutMs(int ms) override { m_callTimeoutMs = ms; }

private slots:
    // The message says who sent it: only the claimed reader's fprintd counts.
    void onVerifyStatus(const QString &result, bool done, const QDBusMessage &message);

private:
    static constexpr int NotSupported = RQFingerprintAuthenticator::NotSupported;
    static constexpr int NotEnrolled = RQFingerprintAuthenticator::NotEnrolled;
    static constexpr int Usable = RQFingerprintAuthenticator::Usable;
    static constexpr int AuthenticationFailed = RQFingerprintAuthenticator::AuthenticationFailed;
    static constexpr int SystemCancel = RQFingerprintAuthenticator::SystemCancel;
    static constexpr int NotAvailable = RQFingerprintAuthenticator::NotAvailable;
    static constexpr int NoMatch = RQFingerprintAuthenticator::NoMatch;
    struct Check
    {
        quint64 id = 0;
        Reply reply;
        QString devicePath;
        // fprintd's own (unique) name on the bus.
        QString owner;
        int noMatches = 0;
        bool claiming = false;
        bool claimed = false;
        bool verifying = false;
    };
    using DeviceReply = std::function<void(int availability, const QString &devicePath, const QString &owner)>;
    using MessageReply = std::function<void(const QDBusMessage &reply)>;

    enum class BusState { Unconnected, Connecting, Connected };

    QDBusConnection bus() const;
    // Connects first where needed; calls made meanwhile wait for the connection.
    void call(const QDBusMessage &message, MessageReply done);
    void busReady(const QString &name, bool connected);
    void send(const QDBusMessage &message, MessageReply done);
    QDBusMessage deviceCall(const QString &devicePath, const QString &method) const;
    void findDevice(DeviceReply done);
    void setAvailability(int availability);

    bool isCurrent(quint64 id) const { return m_check && m_check->id == id; }
    void whenReaderFree(std::function<void()> next);
    void readerFree();
    void claim(quint64 id);
    void startVerify(quint64 id);
    void listenForNextFinger(quint64 id);
    void followDevice(bool on);
    void deviceGone();
    void finishCheck(bool success, int errorCode);
    void giveReaderBack(const Check &check);

    void tellScanState(int state);

    QString m_busAddress;
    QString m_userName;
    std::function<void(int state)> m_scanState;
    QString m_connectionName;
    BusState m_busState = BusState::Unconnected;
    QList<std::pair<QDBusMessage, MessageReply>> m_waitingCalls;
    int m_callTimeoutMs = RQFprintdFingerprintAuthenticator::kDefaultCallTimeoutMs;
    int m_availability = NotSupported;
    bool m_knowsAvailability = false;
    bool m_probing = false;
    QList<AvailabilityReply> m_probeReplies;
    std::unique_ptr<Check> m_check;
    quint64 m_lastCheckId = 0;
    // Calls of an ended check that still hold the reader; the next claim waits for them.
    int m_readerBusy = 0;
    std::function<void()> m_whenReaderFree;
    QPointer<QDBusServiceWatcher> m_serviceWatcher;
};
