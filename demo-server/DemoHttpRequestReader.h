#pragma once

#include "DemoHttpRequest.h"

#include <QByteArray>

#include <utility>

// Reads one HTTP/1.1 request from bytes as they arrive: the head, then a Content-Length or a
// chunked body. Every byte is looked at once however the bytes are split, and what a client
// may make the server hold is capped, so one bad request costs its own connection only.
// Framing is read strictly, so that no two readers could disagree on where a request ends:
// Content-Length is digits only and given once, and a request with both a length and chunks,
// or a coding other than "chunked", is refused. Lines may end in CRLF or in a bare LF.
class DemoHttpRequestReader
{
public:
    enum class State { Reading, Complete, Failed };

    static constexpr qsizetype MaxHeadBytes = 64 * 1024;
    // Large enough for any photographed receipt, small enough to refuse a runaway client.
    static constexpr qsizetype MaxBodyBytes = 64 * 1024 * 1024;
    // A chunk-size line with its extensions, and the trailer after the last chunk.
    static constexpr qsizetype MaxChunkLineBytes = 1024;
    static constexpr qsizetype MaxTrailerBytes = 8 * 1024;

    explicit DemoHttpRequestReader(qsizetype maxBodyBytes = MaxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // Takes the next bytes; once the request is complete or has failed, further bytes are ignored.
    State feed(const QByteArray &bytes);
    State state() const { return m_state; }

    // The request, body included, once complete (the body is not decoded yet).
    const DemoHttpRequest &request() const { return m_request; }
    DemoHttpRequest takeRequest() { return std::move(m_request); }
    // The bytes that came after the complete request: the start of the next one.
    QByteArray takeRemainder() { return std::exchange(m_remainder, QByteArray()); }

    // Why it failed: the status to answer (400, 431 or 501) and a short text.
    int failureStatus() const { return m_failureStatus; }
    QByteArray failureText() const { return m_failureText; }

private:
    enum class Stage { Head, FixedBody, ChunkSize, ChunkData, ChunkEnd, Trailer };

    void run();
    bool readHead();
    bool parseHead(const QByteArray &head);
    bool parseFraming();
    bool readFixedBody();
    bool readChunkSize();
    bool readChunkData();
    bool readChunkEnd();
    bool readTrailer();
    // The next line (without its LF or CRLF) from the read position; none while it is incomplete.
    bool takeLine(QByteArray *line, qsizetype maxBytes, const char *tooLong);
    void fail(int status, const QByteArray &text);
    void complete();

    qsizetype m_maxBodyBytes;
    State m_state = State::Reading;
    Stage m_stage = Stage::Head;
    bool m_begun = false;       // past the blank lines a client may send before a request
    QByteArray m_buffer;
    QByteArray m_remainder;
    qsizetype m_pos = 0;        // bytes of m_buffer already consumed
    qsizetype m_scanned = 0;    // where the search for the end of the head or a line goes on
    qsizetype m_contentLength = 0;
    qsizetype m_chunkLeft = 0;
    qsizetype m_trailerBytes = 0;
    int m_contentLengthCount = 0;
    QList<QByteArray> m_transferCodings;
    DemoHttpRequest m_request;
    int m_failureStatus = 0;
    QByteArray m_failureText;
};
