#pragma once

#include "DemoHttpRequest.h"
#include "DemoHttpRequestReader.h"

#include <QElapsedTimer>
#include <QObject>

class QTcpSocket;
class QTimer;

// One client connection: reads an HTTP/1.1 request (Content-Length or chunked body), hands it
// on and writes one reply. A client that asks for "Connection: keep-alive" (the application's
// network session does) sends its next request on the same connection after a whole reply;
// requests it sends before that wait, unread, and are answered in order. Every other reply,
// and every fault, ends with "Connection: close". Faults stay exact: they are chosen per
// request, and a connection closed under a waiting client costs it no request.
//
// No client holds a connection for ever: one that sends nothing for the idle time is closed,
// and one whose request is not whole within the request time gets 408 and is closed.
class DemoHttpConnection : public QObject
{
    Q_OBJECT
public:
    struct Timeouts {
        int idleMs = 0;    // silence allowed while waiting for or reading a request; 0: none
        int requestMs = 0; // from the first byte of a request to its last; 0: none
    };

    DemoHttpConnection(QTcpSocket *socket, const Timeouts &timeouts, QObject *parent = nullptr);

    const DemoHttpRequest &request() const { return m_request; }
    bool isOpen() const;
    bool hasReplied() const { return m_replied; }

    void sendReply(int status, const QByteArray &contentType, const QByteArray &body);
    // The same with the Content-Length given: -1 sends none (closing ends the body), a length
    // above the body's size leaves the body cut short.
    void sendReply(int status, const QByteArray &contentType, const QByteArray &body, qint64 announcedLength);
    // Drops the connection without a byte of reply.
    void closeWithoutReply();
    // Closes the connection while it waits for a request, new or kept alive; true when it did.
    bool closeIfIdle();

    static QByteArray reasonPhrase(int status);

signals:
    void requestReady(DemoHttpConnection *connection);

private:
    enum class Phase {
        Waiting,  // no byte of the next request yet
        Reading,  // a request is arriving
        Handling, // the request is whole, its reply not sent yet
        Closing,  // the last reply is written; the connection ends
    };

    void readAvailable();
    void take(const QByteArray &bytes);
    void readNext();
    void startClosing();
    void closeWhenWritten();
    void armTimer();
    void timedOut();

    QTcpSocket *m_socket;
    QTimer *m_timer;
    Timeouts m_timeouts;
    DemoHttpRequestReader m_reader;
    DemoHttpRequest m_request;
    Phase m_phase = Phase::Waiting;
    QElapsedTimer m_requestStarted;
    QByteArray m_unread;       // bytes after the last request, read along with it
    bool m_replied = false;
    bool m_halfClosed = false;
};
