#include "DemoHttpRequestReader.h"

#include <QList>
#include <QUrl>

#include <algorithm>
#include <cctype>

DemoHttpRequestReader::State DemoHttpRequestReader::feed(const QByteArray &bytes)
{
    if (m_state != State::Reading)
        return m_state;
    m_buffer.append(bytes);
    run();
    // Drop what has been read, once per arrival, so a body of many small chunks stays linear.
    if (m_state == State::Reading && m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_scanned = std::max<qsizetype>(0, m_scanned - m_pos);
        m_pos = 0;
    } else if (m_state != State::Reading) {
        m_buffer.clear();
        m_pos = m_scanned = 0;
    }
    return m_state;
}

void DemoHttpRequestReader::run()
{
    bool progressed = true;
    while (progressed && m_state == State::Reading) {
        switch (m_stage) {
        case Stage::Head: progressed = readHead(); break;
        case Stage::FixedBody: progressed = readFixedBody(); break;
        case Stage::ChunkSize: progressed = readChunkSize(); break;
        case Stage::ChunkData: progressed = readChunkData(); break;
        case Stage::ChunkEnd: progressed = readChunkEnd(); break;
        case Stage::Trailer: progressed = readTrailer(); break;
        }
    }
}

void DemoHttpRequestReader::fail(int status, const QByteArray &text)
{
    m_state = State::Failed;
    m_failureStatus = status;
    m_failureText = text;
}

void DemoHttpRequestReader::complete()
{
    m_state = State::Complete;
}

bool DemoHttpRequestReader::readHead()
{
    // The end of the head may straddle two arrivals: look again from three bytes back.
    const qsizetype from = std::max(m_pos, m_scanned - 3);
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n", from);
    if (headEnd < 0) {
        m_scanned = m_buffer.size();
        if (m_buffer.size() - m_pos > MaxHeadBytes)
            fail(431, "request head too large");
        return false;
    }
    if (headEnd - m_pos > MaxHeadBytes) {
        fail(431, "request head too large");
        return false;
    }
    if (!parseHead(m_buffer.mid(m_pos, headEnd - m_pos))) {
        fail(400, "bad request");
        return false;
    }
    m_pos = headEnd + 4;
    m_scanned = m_pos;
    const bool chunked = m_request.header("transfer-encoding").toLower().contains("chunked");
    m_stage = chunked ? Stage::ChunkSize : Stage::FixedBody;
    return true;
}

bool DemoHttpRequestReader::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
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
    bool ok = true;
    const QByteArray length = m_request.header("content-length");
    m_contentLength = length.isEmpty() ? 0 : length.toLongLong(&ok);
    return ok && m_contentLength >= 0 && m_contentLength <= m_maxBodyBytes;
}

bool DemoHttpRequestReader::readFixedBody()
{
    if (m_buffer.size() - m_pos < m_contentLength)
        return false;
    m_request.body = m_buffer.mid(m_pos, m_contentLength);
    m_pos += m_contentLength;
    complete();
    return false;
}

bool DemoHttpRequestReader::takeLine(QByteArray *line, qsizetype maxBytes, const char *tooLong)
{
    const qsizetype from = std::max(m_pos, m_scanned);
    const qsizetype lineEnd = m_buffer.indexOf("\r\n", from);
    if (lineEnd < 0) {
        // the '\r' may be the last byte so far
        m_scanned = std::max(m_pos, m_buffer.size() - 1);
        if (m_buffer.size() - m_pos > maxBytes)
            fail(400, tooLong);
        return false;
    }
    if (lineEnd - m_pos > maxBytes) {
        fail(400, tooLong);
        return false;
    }
    *line = m_buffer.mid(m_pos, lineEnd - m_pos);
    m_pos = lineEnd + 2;
    m_scanned = m_pos;
    return true;
}

bool DemoHttpRequestReader::readChunkSize()
{
    QByteArray line;
    if (!takeLine(&line, MaxChunkLineBytes, "bad chunk"))
        return false;
    const qsizetype extension = line.indexOf(';');
    QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
    // Hexadecimal digits only: no sign, no "0x", nothing after them.
    qsizetype leadingZeros = 0;
    while (leadingZeros + 1 < digits.size() && digits.at(leadingZeros) == '0')
        ++leadingZeros;
    digits.remove(0, leadingZeros);
    if (digits.isEmpty() || digits.size() > 15
        || !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        fail(400, "bad chunk");
        return false;
    }
    bool ok = false;
    const qsizetype size = digits.toLongLong(&ok, 16);
    if (!ok) {
        fail(400, "bad chunk");
        return false;
    }
    if (size > m_maxBodyBytes - m_request.body.size()) {
        fail(400, "body too large");
        return false;
    }
    if (size == 0) {
        m_stage = Stage::Trailer;
        return true;
    }
    m_chunkLeft = size;
    m_stage = Stage::ChunkData;
    return true;
}

bool DemoHttpRequestReader::readChunkData()
{
    const qsizetype available = std::min(m_buffer.size() - m_pos, m_chunkLeft);
    if (available <= 0)
        return false;
    m_request.body.append(m_buffer.constData() + m_pos, available);
    m_pos += available;
    m_chunkLeft -= available;
    if (m_chunkLeft > 0)
        return false;
    m_stage = Stage::ChunkEnd;
    return true;
}

bool DemoHttpRequestReader::readChunkEnd()
{
    if (m_buffer.size() - m_pos < 2)
        return false;
    if (m_buffer.at(m_pos) != '\r' || m_buffer.at(m_pos + 1) != '\n') {
        fail(400, "bad chunk");
        return false;
    }
    m_pos += 2;
    m_scanned = m_pos;
    m_stage = Stage::ChunkSize;
    return true;
}

bool DemoHttpRequestReader::readTrailer()
{
    QByteArray line;
    if (!takeLine(&line, MaxTrailerBytes - m_trailerBytes, "trailer too large"))
        return false;
    m_trailerBytes += line.size() + 2;
    if (m_trailerBytes > MaxTrailerBytes) {
        fail(400, "trailer too large");
        return false;
    }
    if (line.isEmpty())
        complete();
    return true;
}
