#pragma once

#include <QTcpServer>

class QTcpSocket;

namespace tvx::test {

// A local HTTP server whose one reply is larger than a client should take: announced and sent
// at its length, or (length -1) sent without a length and never ended. It writes only as fast
// as the reader takes it, so that what the process holds is the reader's.
class FloodServer : public QTcpServer
{
public:
    explicit FloodServer(qint64 length, const QByteArray &contentType = QByteArrayLiteral("application/json"));
    // The body bytes handed to the connection so far.
    qint64 sent() const { return m_sent; }
    // Whether the client has closed the connection it was fed on.
    bool closed() const { return m_closed; }

private:
    void answer();
    void feed(QTcpSocket *socket);

    qint64 m_length;
    QByteArray m_contentType;
    qint64 m_sent = 0;
    bool m_closed = false;
};

} // namespace tvx::test
