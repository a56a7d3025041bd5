#include "DemoHttpConnection.h"

#include <QTcpSocket>

DemoHttpConnection::DemoHttpConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent), m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &DemoHttpConnection::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

bool DemoHttpConnection::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void DemoHttpConnection::readAvailable()
{
    const QByteArray bytes = m_socket->readAll();
    if (m_complete)
        return; // nothing further until the reply is out
    m_idle = false;
    switch (m_reader.feed(bytes)) {
    case DemoHttpRequestReader::State::Reading:
        return;
    case DemoHttpRequestReader::State::Failed:
        m_complete = true;
        sendReply(m_reader.failureStatus(), "text/plain", m_reader.failureText());
        return;
    case DemoHttpRequestReader::State::Complete:
        break;
    }
    m_complete = true;
    m_request = m_reader.takeRequest();
    m_request.decodeBody();
    emit requestReady(this);
}

QByteArray DemoHttpConnection::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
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
    const bool keepAlive = m_complete && announcedLength == body.size() && status < 400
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
        m_socket->disconnectFromHost(); // waits until the bytes are out
        return;
    }
    m_reader = DemoHttpRequestReader();
    m_complete = false;
    m_replied = false;
    m_idle = true;
}

bool DemoHttpConnection::closeIfIdle()
{
    if (!m_idle)
        return false;
    m_idle = false;
    m_replied = true;
    m_socket->abort();
    deleteLater();
    return true;
}

void DemoHttpConnection::closeWithoutReply()
{
    if (m_replied)
        return;
    m_replied = true;
    m_socket->abort();
    deleteLater();
}

#include "moc_DemoHttpConnection.cpp"
