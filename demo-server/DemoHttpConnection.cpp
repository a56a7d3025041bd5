#include "DemoHttpConnection.h"

#include <QTcpSocket>
#include <QUrl>

namespace {
// Large enough for any photographed receipt, small enough to refuse a runaway client.
constexpr qsizetype MaxBodyBytes = 64 * 1024 * 1024;
}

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
    if (m_complete) {
        m_socket->readAll(); // one request per connection; anything further is ignored
        return;
    }
    m_buffer += m_socket->readAll();
    if (!m_headParsed) {
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_buffer.size() > 64 * 1024)
                sendReply(431, "text/plain", "request head too large");
            return;
        }
        if (!parseHead(headEnd)) {
            sendReply(400, "text/plain", "bad request");
            return;
        }
        m_buffer.remove(0, headEnd + 4);
    }
    if (m_chunked) {
        if (!takeChunkedBody())
            return;
    } else {
        if (m_buffer.size() < m_contentLength)
            return;
        m_request.body = m_buffer.left(m_contentLength);
    }
    m_buffer.clear();
    m_complete = true;
    m_request.decodeBody();
    emit requestReady(this);
}

bool DemoHttpConnection::parseHead(qsizetype headEnd)
{
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 2)
        return false;
    m_request.method = requestLine.at(0).toUpper();
    const QByteArray target = requestLine.at(1);
    const qsizetype question = target.indexOf('?');
    m_request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
    m_request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        m_request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    m_chunked = m_request.header("transfer-encoding").toLower().contains("chunked");
    bool ok = true;
    const QByteArray length = m_request.header("content-length");
    m_contentLength = length.isEmpty() ? 0 : length.toLongLong(&ok);
    m_headParsed = true;
    return ok && m_contentLength >= 0 && m_contentLength <= MaxBodyBytes;
}

bool DemoHttpConnection::takeChunkedBody()
{
    QByteArray body;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lineEnd = m_buffer.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return false;
        bool ok = false;
        const qsizetype size = m_buffer.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size > MaxBodyBytes) {
            sendReply(400, "text/plain", "bad chunk");
            return false;
        }
        if (size == 0) {
            if (m_buffer.indexOf("\r\n", lineEnd + 2) < 0)
                return false; // trailer not complete yet
            m_request.body = body;
            return true;
        }
        if (m_buffer.size() < lineEnd + 2 + size + 2)
            return false;
        body += m_buffer.mid(lineEnd + 2, size);
        pos = lineEnd + 2 + size + 2;
    }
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
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    if (announcedLength >= 0)
        head += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket->write(head);
    m_socket->write(body);
    m_socket->disconnectFromHost(); // waits until the bytes are out
}

void DemoHttpConnection::closeWithoutReply()
{
    if (m_replied)
        return;
    m_replied = true;
    m_socket->abort();
    deleteLater();
}
