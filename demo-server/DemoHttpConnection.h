#pragma once

#include "DemoHttpRequest.h"
#include "DemoHttpRequestReader.h"

#include <QObject>

class QTcpSocket;

// One client connection: reads an HTTP/1.1 request (Content-Length or chunked body), hands it
// on and writes one reply. A client that asks for "Connection: keep-alive" (the application's
// network session does) sends its next request on the same connection after a whole reply;
// every other reply, and every fault, ends with "Connection: close". Faults stay exact: they
// are chosen per request, and a connection closed under a waiting client costs it no request.
class DemoHttpConnection : public QObject
{
    Q_OBJECT
public:
    explicit DemoHttpConnection(QTcpSocket *socket, QObject *parent = nullptr);

    const DemoHttpRequest &request() const { return m_request; }
    bool isOpen() const;
    bool hasReplied() const { return m_replied; }

    void sendReply(int status, const QByteArray &contentType, const QByteArray &body);
    // The same with the Content-Length given: -1 sends none (closing ends the body), a length
    // above the body's size leaves the body cut short.
    void sendReply(int status, const QByteArray &contentType, const QByteArray &body, qint64 announcedLength);
    // Drops the connection without a byte of reply.
    void closeWithoutReply();
    // Closes a kept-alive connection that waits for its next request; true when it did.
    bool closeIfIdle();

    static QByteArray reasonPhrase(int status);

signals:
    void requestReady(DemoHttpConnection *connection);

private:
    void readAvailable();

    QTcpSocket *m_socket;
    DemoHttpRequestReader m_reader;
    DemoHttpRequest m_request;
    bool m_complete = false;
    bool m_replied = false;
    bool m_idle = false; // kept alive after a reply, no request begun since
};
