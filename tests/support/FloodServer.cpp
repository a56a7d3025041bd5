#include "FloodServer.h"

#include <QTcpSocket>
#include <QVariant>

namespace tvx::test {

FloodServer::FloodServer(qint64 length, const QByteArray &contentType) : m_length(length), m_contentType(contentType)
{
    connect(this, &QTcpServer::newConnection, this, &FloodServer::answer);
    listen(QHostAddress::LocalHost, 0);
}

void FloodServer::answer()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::disconnected, this, [this] { m_closed = true; });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            if (socket->property("answering").toBool())
                return;
            socket->setProperty("answering", true);
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType + "\r\n";
            head += m_length >= 0 ? "Content-Length: " + QByteArray::number(m_length) + "\r\n" : QByteArray("Connection: close\r\n");
            socket->write(head + "\r\n");
            feed(socket);
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { feed(socket); });
    }
}

void FloodServer::feed(QTcpSocket *socket)
{
    static const QByteArray chunk(64 * 1024, ' ');
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024
           && (m_length < 0 || m_sent < m_length)) {
        const qint64 size = m_length < 0 ? chunk.size() : qMin<qint64>(chunk.size(), m_length - m_sent);
        socket->write(chunk.constData(), size);
        m_sent += size;
    }
}

} // namespace tvx::test
