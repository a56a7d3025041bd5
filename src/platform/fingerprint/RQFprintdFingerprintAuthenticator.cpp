#include "RQFprintdFingerprintAuthenticator.h"

#include "RQFingerprintBackend.h"
#include "RQFingerprintEngine.h"
#include "RQFingerprintModule.h"

#include <QTimer>
#include <QtDebug>

#include <pwd.h>
#include <unistd.h>

RQFprintdFingerprintAuthenticator::RQFprintdFingerprintAuthenticator(const QString &busAddress)
    : m_busAddress(busAddress)
{
}

// The reader goes first: a prompt still waiting hears that its check ended.
RQFprintdFingerprintAuthenticator::~RQFprintdFingerprintAuthenticator() = default;

std::unique_ptr<RQFprintdFingerprintAuthenticator> RQFprintdFingerprintAuthenticator::fromEnvironment()
{
    auto authenticator = std::make_unique<RQFprintdFingerprintAuthenticator>(qEnvironmentVariable(kBusAddressVariable));
    authenticator->m_askOnLoad = true;
    return authenticator;
}

QString RQFprintdFingerprintAuthenticator::systemUserName()
{
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

RQFingerprintBackend *RQFprintdFingerprintAuthenticator::backend() const
{
    if (m_loadTried)
        return m_backend.get();
    m_loadTried = true;
    QString reason;
    RQFingerprintEngine *engine = RQFingerprintModule::engine(&reason);
    if (!engine) {
        qWarning().noquote() << "fingerprint: no reader:" << reason;
        return nullptr;
    }
    m_backend = engine->createFprintdBackend(m_busAddress, systemUserName());
    m_backend->setCallTimeoutMs(m_callTimeoutMs);
    auto *self = const_cast<RQFprintdFingerprintAuthenticator *>(this);
    m_backend->setScanStateHandler([self](int state) { emit self->scanStateChanged(state); });
    if (m_askOnLoad)
        m_backend->refreshAvailability({});
    return m_backend.get();
}

int RQFprintdFingerprintAuthenticator::availability() const
{
    const RQFingerprintBackend *reader = backend();
    return reader ? reader->availability() : NotSupported;
}

bool RQFprintdFingerprintAuthenticator::knowsAvailability() const
{
    const RQFingerprintBackend *reader = backend();
    return reader ? reader->knowsAvailability() : true;
}

void RQFprintdFingerprintAuthenticator::refreshAvailability(AvailabilityReply reply)
{
    if (RQFingerprintBackend *reader = backend()) {
        reader->refreshAvailability(std::move(reply));
        return;
    }
    // Answered on the GUI thread, never inside the call, as the reader answers.
    QTimer::singleShot(0, this, [reply = std::move(reply)] {
        if (reply)
            reply(NotSupported);
    });
}

void RQFprintdFingerprintAuthenticator::evaluate(const QString &, const QString &, Reply reply)
{
    if (RQFingerprintBackend *reader = backend()) {
        reader->evaluate(std::move(reply));
        return;
    }
    QTimer::singleShot(0, this, [reply = std::move(reply)] {
        if (reply)
            reply(false, NotAvailable);
    });
}

void RQFprintdFingerprintAuthenticator::invalidate()
{
    if (m_backend)
        m_backend->invalidate();
}

void RQFprintdFingerprintAuthenticator::cancelCheck(int errorCode)
{
    if (m_backend)
        m_backend->cancelCheck(errorCode);
}

void RQFprintdFingerprintAuthenticator::setCallTimeoutMs(int ms)
{
    m_callTimeoutMs = ms;
    if (m_backend)
        m_backend->setCallTimeoutMs(ms);
}

#include "moc_RQFprintdFingerprintAuthenticator.cpp"
