#include "DemoHttpConnection.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>
#include <sys/socket.h>

namespace {

// What is read ahead of the request being answered: beyond it the client waits on TCP.
constexpr qint64 ReadBufferBytes = 1024 * 1024;
// How long a closing connection waits for the client to take the reply and close its end.
constexpr int LingerMs = 2000;

} // namespace

DemoHttpConnection::DemoHttpConnection(QTcpSocket *socket, const Timeouts &timeouts, QObject *parent)
    : QObject(parent), m_socket(socket), m_timer(new QTimer(this)), m_timeouts(timeouts)
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(ReadBufferBytes);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DemoHttpConnection::timedOut);
    connect(m_socket, &QTcpSocket::readyRead, this, &DemoHttpConnection::readAvailable);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_phase == Phase::Closing)
            closeWhenWritten();
        else if (m_phase == Phase::Waiting)
            armTimer(); // a client still taking its reply is not idle
    });
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    armTimer();
    // Bytes that came with the connection itself.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &DemoHttpConnection::readAvailable, Qt::QueuedConnection);
}

bool DemoHttpConnection::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void DemoHttpConnection::readAvailable()
{
    switch (m_phase) {
    case Phase::Closing:
        m_socket->readAll(); // nothing more is answered
        return;
    case Phase::Handling:
        return; // a pipelined request waits until this reply is out
    case Phase::Waiting:
    case Phase::Reading:
        take(m_socket->readAll());
        return;
    }
}

void DemoHttpConnection::take(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_phase == Phase::Waiting) {
        m_phase = Phase::Reading;
        m_requestStarted.start();
    }
    switch (m_reader.feed(bytes)) {
    case DemoHttpRequestReader::State::Reading:
        armTimer();
        return;
    case DemoHttpRequestReader::State::Failed:
        sendReply(m_reader.failureStatus(), "text/plain", m_reader.failureText());
        return;
    case DemoHttpRequestReader::State::Complete:
        break;
    }
    m_phase = Phase::Handling;
    m_timer->stop();
    m_unread = m_reader.takeRemainder();
    m_request = m_reader.takeRequest();
    m_request.decodeBody();
    emit requestReady(this);
}

void DemoHttpConnection::readNext()
{
    if (m_phase != Phase::Waiting)
        return;
    QByteArray bytes = std::exchange(m_unread, QByteArray());
    bytes += m_socket->readAll();
    take(bytes);
}

QByteArray DemoHttpConnection::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void DemoHttpConnection::sendReply(int status, const QByteArray &contentType, const QByteArray &body)
{
    sendReply(status, contentType, body, body.size());
}

void DemoHttpConnection::sendReply(int status, const QByteArray &contentType, const QByteArray &body,
                                   qint64 announcedLength)
{
    if (m_replied || !isOpen())
        return;
    m_replied = true;
    // Only a whole reply to a whole request leaves the connection open: a body cut short or
    // without a length ends where the connection does.
    const bool keepAlive = m_phase == Phase::Handling && announcedLength == body.size() && status < 400
                           && m_request.header("connection").toLower().contains("keep-alive");
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!contentType.isEmpty())
        reply += "Content-Type: " + contentType + "\r\n";
    if (announcedLength >= 0)
        reply += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
    // A kept-alive connection is HTTP/1.1's default and needs no header: every byte of the head
    // costs the application's network session a read of its own.
    reply += keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
    reply += body;
    // One write, so head and body leave in one segment.
    m_socket->write(reply);
    if (!keepAlive) {
        startClosing();
        return;
    }
    m_reader = DemoHttpRequestReader();
    m_request = DemoHttpRequest(); // an upload's bytes are not kept while the connection waits
    m_replied = false;
    m_phase = Phase::Waiting;
    armTimer();
    if (!m_unread.isEmpty() || m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &DemoHttpConnection::readNext, Qt::QueuedConnection);
}

void DemoHttpConnection::startClosing()
{
    m_phase = Phase::Closing;
    m_unread.clear();
    m_request = DemoHttpRequest();
    armTimer();
    closeWhenWritten();
}

void DemoHttpConnection::closeWhenWritten()
{
    if (m_halfClosed || m_socket->bytesToWrite() > 0)
        return;
    // Only our side ends here: closing the socket outright while the client still sends would
    // reset the connection and could take the reply with it. The client reads the reply to
    // its end and closes; the linger time covers one that does not.
    m_halfClosed = true;
    if (m_socket->socketDescriptor() < 0 || ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR) != 0)
        m_socket->disconnectFromHost();
}

void DemoHttpConnection::armTimer()
{
    int wait = INT_MAX;
    switch (m_phase) {
    case Phase::Waiting:
        if (m_timeouts.idleMs > 0)
            wait = m_timeouts.idleMs;
        break;
    case Phase::Reading:
        if (m_timeouts.idleMs > 0)
            wait = m_timeouts.idleMs;
        if (m_timeouts.requestMs > 0)
            wait = int(std::min<qint64>(wait, std::max<qint64>(0, m_timeouts.requestMs - m_requestStarted.elapsed())));
        break;
    case Phase::Handling:
        break;
    case Phase::Closing:
        wait = m_timeouts.idleMs > 0 ? std::min(m_timeouts.idleMs, LingerMs) : LingerMs;
        break;
    }
    if (wait == INT_MAX)
        m_timer->stop();
    else
        m_timer->start(wait);
}

void DemoHttpConnection::timedOut()
{
    switch (m_phase) {
    case Phase::Waiting:
        // Nothing asked: the connection just ends.
        m_replied = true;
        m_phase = Phase::Closing;
        m_socket->disconnectFromHost();
        armTimer();
        return;
    case Phase::Reading:
        sendReply(408, "text/plain", "request timeout");
        return;
    case Phase::Handling:
        return;
    case Phase::Closing:
        m_socket->abort();
        deleteLater();
        return;
    }
}

bool DemoHttpConnection::closeIfIdle()
{
    if (m_phase != Phase::Waiting)
        return false;
    m_phase = Phase::Closing;
    m_replied = true;
    m_timer->stop();
    m_socket->abort();
    deleteLater();
    return true;
}

void DemoHttpConnection::closeWithoutReply()
{
    if (m_replied)
        return;
    m_replied = true;
    m_phase = Phase::Closing;
    m_timer->stop();
    m_socket->abort();
    deleteLater();
}

#include "moc_DemoHttpConnection.cpp"
