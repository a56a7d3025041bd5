#include "RQFprintdBackend.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QCoreApplication>
#include <QThreadPool>
#include <QStringList>

#include <atomic>
#include <utility>

namespace {

const QString kService = QStringLiteral("net.reactivated.Fprint");
const QString kManagerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString kManagerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
const QString kDeviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
const QString kNoEnrolledPrints = QStringLiteral("net.reactivated.Fprint.Error.NoEnrolledPrints");
const QString kVerifyStatus = QStringLiteral("VerifyStatus");

bool failed(const QDBusMessage &reply)
{
    return reply.type() != QDBusMessage::ReplyMessage;
}

// What fprintd asks of the user while it waits for a finger.
int scanStateOf(const QString &result)
{
    if (result == QLatin1String("verify-swipe-too-short"))
        return RQFingerprintAuthenticator::SwipeTooShort;
    if (result == QLatin1String("verify-finger-not-centered"))
        return RQFingerprintAuthenticator::FingerNotCentered;
    if (result == QLatin1String("verify-remove-and-retry"))
        return RQFingerprintAuthenticator::RemoveAndRetry;
    if (result == QLatin1String("verify-retry-scan"))
        return RQFingerprintAuthenticator::RetryScan;
    return -1;
}

} // namespace

RQFprintdBackend::RQFprintdBackend(const QString &busAddress, const QString &userName)
    : m_busAddress(busAddress), m_userName(userName)
{
}

RQFprintdBackend::~RQFprintdBackend()
{
    // A prompt still waiting hears that the check ended; fprintd takes the reader back from a
    // client that leaves the bus.
    finishCheck(false, SystemCancel);
    // A connection still being made is dropped when it is done.
    if (m_busState == BusState::Connected)
        QDBusConnection::disconnectFromBus(m_connectionName);
}

void RQFprintdBackend::tellScanState(int state)
{
    if (m_scanState)
        m_scanState(state);
}

QDBusConnection RQFprintdBackend::bus() const
{
    return QDBusConnection(m_connectionName);
}

void RQFprintdBackend::call(const QDBusMessage &message, MessageReply done)
{
    if (m_busState == BusState::Connected && !bus().isConnected()) {
        // The bus went away since: the next call connects again.
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_busState = BusState::Unconnected;
    }
    if (m_busState == BusState::Connected) {
        send(message, std::move(done));
        return;
    }
    m_waitingCalls.append({message, std::move(done)});
    if (m_busState == BusState::Connecting)
        return;
    // Connecting waits for the bus's answer to the greeting: a worker does it, not the GUI thread.
    m_busState = BusState::Connecting;
    static std::atomic<int> connections{0};
    m_connectionName = QStringLiteral("torvex-fprintd-%1").arg(++connections);
    const QString name = m_connectionName;
    const QString address = m_busAddress;
    QPointer<RQFprintdBackend> self(this);
    QThreadPool::globalInstance()->start([self, name, address] {
        const QDBusConnection connection = address.isEmpty()
                                               ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, name)
                                               : QDBusConnection::connectToBus(address, name);
        const bool connected = connection.isConnected();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, name, connected] {
                if (self)
                    self->busReady(name, connected);
                else
                    QDBusConnection::disconnectFromBus(name);
            },
            Qt::QueuedConnection);
    });
}

void RQFprintdBackend::busReady(const QString &name, bool connected)
{
    if (name != m_connectionName) {
        QDBusConnection::disconnectFromBus(name);
        return;
    }
    m_busState = connected ? BusState::Connected : BusState::Unconnected;
    if (!connected)
        QDBusConnection::disconnectFromBus(name);
    const QDBusMessage noBus = QDBusMessage::createError(QDBusError::Disconnected, QStringLiteral("no bus"));
    for (auto &[message, done] : std::exchange(m_waitingCalls, {})) {
        if (connected)
            send(message, std::move(done));
        else if (done)
            done(noBus);
    }
}

void RQFprintdBackend::send(const QDBusMessage &message, MessageReply done)
{
    // A call left unanswered fails with an error once the timeout has passed.
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(message, m_callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        if (done)
            done(finished->reply());
    });
}

QDBusMessage RQFprintdBackend::deviceCall(const QString &devicePath, const QString &method) const
{
    return QDBusMessage::createMethodCall(kService, devicePath, kDeviceInterface, method);
}

void RQFprintdBackend::findDevice(DeviceReply done)
{
    const QDBusMessage request = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                                                QStringLiteral("GetDefaultDevice"));
    call(request, [this, done = std::move(done)](const QDBusMessage &reply) {
        if (failed(reply) || reply.arguments().isEmpty()) {
            done(NotSupported, {}, {});
            return;
        }
        const QString devicePath = qdbus_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
        const QString owner = reply.service();
        if (devicePath.isEmpty() || owner.isEmpty()) {
            done(NotSupported, {}, {});
            return;
        }
        QDBusMessage list = deviceCall(devicePath, QStringLiteral("ListEnrolledFingers"));
        list << m_userName;
        call(list, [done, devicePath, owner](const QDBusMessage &fingers) {
            if (failed(fingers)) {
                done(fingers.errorName() == kNoEnrolledPrints ? NotEnrolled : NotSupported, devicePath, owner);
                return;
            }
            const bool none = fingers.arguments().isEmpty()
                              || qdbus_cast<QStringList>(fingers.arguments().constFirst()).isEmpty();
            done(none ? NotEnrolled : Usable, devicePath, owner);
        });
    });
}

void RQFprintdBackend::setAvailability(int availability)
{
    m_availability = availability;
    m_knowsAvailability = true;
}

void RQFprintdBackend::refreshAvailability(AvailabilityReply reply)
{
    m_probeReplies.append(std::move(reply));
    if (m_probing)
        return;
    m_probing = true;
    findDevice([this](int availability, const QString &, const QString &) {
        m_probing = false;
        setAvailability(availability);
        const QList<AvailabilityReply> replies = std::exchange(m_probeReplies, {});
        for (const AvailabilityReply &each : replies) {
            if (each)
                each(availability);
        }
    });
}

void RQFprintdBackend::evaluate(Reply reply)
{
    // A new prompt replaces the one still open.
    finishCheck(false, SystemCancel);
    m_check = std::make_unique<Check>();
    m_check->id = ++m_lastCheckId;
    m_check->reply = std::move(reply);
    const quint64 id = m_check->id;
    findDevice([this, id](int availability, const QString &devicePath, const QString &owner) {
        setAvailability(availability);
        if (!isCurrent(id))
            return;
        if (availability != Usable) {
            finishCheck(false, NotAvailable);
            return;
        }
        m_check->devicePath = devicePath;
        m_check->owner = owner;
        // The reader of an ended check is claimed once it is given back.
        whenReaderFree([this, id] { claim(id); });
    });
}

void RQFprintdBackend::whenReaderFree(std::function<void()> next)
{
    if (m_readerBusy > 0) {
        m_whenReaderFree = std::move(next);
        return;
    }
    next();
}

void RQFprintdBackend::readerFree()
{
    if (--m_readerBusy > 0 || !m_whenReaderFree)
        return;
    std::exchange(m_whenReaderFree, {})();
}

void RQFprintdBackend::claim(quint64 id)
{
    if (!isCurrent(id))
        return;
    const QString devicePath = m_check->devicePath;
    QDBusMessage request = deviceCall(devicePath, QStringLiteral("Claim"));
    request << m_userName;
    m_check->claiming = true;
    call(request, [this, id, devicePath](const QDBusMessage &reply) {
        if (!isCurrent(id)) {
            // The check ended while the reader was being claimed: it goes back at once.
            if (failed(reply)) {
                readerFree();
                return;
            }
            call(deviceCall(devicePath, QStringLiteral("Release")), [this](const QDBusMessage &) { readerFree(); });
            return;
        }
        m_check->claiming = false;
        if (failed(reply)) {
            finishCheck(false, NotAvailable);
            return;
        }
        m_check->claimed = true;
        followDevice(true);
        startVerify(id);
    });
}

void RQFprintdBackend::startVerify(quint64 id)
{
    QDBusMessage request = deviceCall(m_check->devicePath, QStringLiteral("VerifyStart"));
    request << QStringLiteral("any");
    m_check->verifying = true;
    call(request, [this, id](const QDBusMessage &reply) {
        if (!isCurrent(id) || !failed(reply))
            return;
        m_check->verifying = false;
        finishCheck(false, NotAvailable);
    });
}

void RQFprintdBackend::listenForNextFinger(quint64 id)
{
    // fprintd ends a verification with each answer: it is stopped, then started again.
    m_check->verifying = false;
    call(deviceCall(m_check->devicePath, QStringLiteral("VerifyStop")), [this, id](const QDBusMessage &) {
        if (isCurrent(id))
            startVerify(id);
    });
}

void RQFprintdBackend::followDevice(bool on)
{
    if (!m_check || on == !m_serviceWatcher.isNull())
        return;
    QDBusConnection connection = bus();
    // Any sender: naming fprintd's well-known name here would make Qt ask the bus for its
    // owner with a blocking call. The slot checks the sender itself.
    if (on) {
        connection.connect(QString(), m_check->devicePath, kDeviceInterface, kVerifyStatus, this,
                           SLOT(onVerifyStatus(QString, bool, QDBusMessage)));
        m_serviceWatcher = new QDBusServiceWatcher(kService, connection, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &newOwner) {
                    if (m_check && newOwner != m_check->owner)
                        deviceGone();
                });
        return;
    }
    connection.disconnect(QString(), m_check->devicePath, kDeviceInterface, kVerifyStatus, this,
                          SLOT(onVerifyStatus(QString, bool, QDBusMessage)));
    // Its own signal may be what ended the check: it goes once that signal has returned.
    m_serviceWatcher->disconnect(this);
    m_serviceWatcher->deleteLater();
    m_serviceWatcher = nullptr;
}

void RQFprintdBackend::onVerifyStatus(const QString &result, bool done, const QDBusMessage &message)
{
    if (!m_check || !m_check->verifying || message.service() != m_check->owner || message.path() != m_check->devicePath)
        return;
    const quint64 id = m_check->id;
    if (result == QLatin1String("verify-match")) {
        finishCheck(true, 0);
        return;
    }
    if (result == QLatin1String("verify-no-match")) {
        if (++m_check->noMatches >= RQFprintdFingerprintAuthenticator::kMaxTries) {
            finishCheck(false, AuthenticationFailed);
            return;
        }
        tellScanState(NoMatch);
        listenForNextFinger(id);
        return;
    }
    if (result == QLatin1String("verify-disconnected")) {
        deviceGone();
        return;
    }
    if (const int state = scanStateOf(result); state >= 0) {
        tellScanState(state);
        if (done)
            listenForNextFinger(id);
        return;
    }
    // verify-unknown-error, or a result this version does not know.
    if (done)
        finishCheck(false, NotAvailable);
}

void RQFprintdBackend::deviceGone()
{
    if (!m_check)
        return;
    // A reader that left (or a service that went) is not asked for anything more.
    m_check->claimed = false;
    m_check->verifying = false;
    finishCheck(false, NotAvailable);
}

void RQFprintdBackend::invalidate()
{
    finishCheck(false, SystemCancel);
}

void RQFprintdBackend::cancelCheck(int errorCode)
{
    finishCheck(false, errorCode);
}

void RQFprintdBackend::finishCheck(bool success, int errorCode)
{
    if (!m_check)
        return;
    followDevice(false);
    const std::unique_ptr<Check> check = std::move(m_check);
    giveReaderBack(*check);
    if (check->reply)
        check->reply(success, errorCode);
}

void RQFprintdBackend::giveReaderBack(const Check &check)
{
    if (check.claiming) {
        // The claim's answer gives the reader back.
        ++m_readerBusy;
        return;
    }
    if (!check.claimed)
        return;
    if (check.verifying)
        call(deviceCall(check.devicePath, QStringLiteral("VerifyStop")), {});
    ++m_readerBusy;
    call(deviceCall(check.devicePath, QStringLiteral("Release")), [this](const QDBusMessage &) { readerFree(); });
}

#include "moc_RQFprintdBackend.cpp"
