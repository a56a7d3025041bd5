#include "DemoHttpRequestReader.h"

#include <QList>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace {

bool isOptionalWhitespace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray withoutLeadingWhitespace(const QByteArray &text)
{
    qsizetype from = 0;
    while (from < text.size() && isOptionalWhitespace(text.at(from)))
        ++from;
    return text.mid(from);
}

QByteArray withoutSurroundingWhitespace(const QByteArray &text)
{
    QByteArray value = withoutLeadingWhitespace(text);
    while (!value.isEmpty() && isOptionalWhitespace(value.back()))
        value.chop(1);
    return value;
}

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty()
           && std::all_of(text.cbegin(), text.cend(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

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
        if (m_state == State::Complete)
            m_remainder = m_buffer.mid(m_pos);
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
    if (!m_begun) {
        // Empty lines before the request line are skipped: a client may end a body with one.
        while (m_pos < m_buffer.size()) {
            if (m_buffer.at(m_pos) == '\n') {
                ++m_pos;
            } else if (m_buffer.at(m_pos) == '\r') {
                if (m_pos + 1 >= m_buffer.size())
                    return false;
                if (m_buffer.at(m_pos + 1) != '\n')
                    break;
                m_pos += 2;
            } else {
                break;
            }
        }
        m_scanned = std::max(m_scanned, m_pos);
        if (m_pos >= m_buffer.size())
            return false;
        m_begun = true;
    }
    // The head ends at an empty line, "\n\n" or "\n\r\n"; the end may straddle two arrivals,
    // so the search goes on from two bytes back.
    qsizetype headEnd = -1;
    qsizetype bodyStart = -1;
    for (qsizetype at = m_buffer.indexOf('\n', std::max(m_pos, m_scanned - 2)); at >= 0; at = m_buffer.indexOf('\n', at + 1)) {
        if (at - 1 >= m_pos && m_buffer.at(at - 1) == '\n') {
            headEnd = at - 1;
        } else if (at - 2 >= m_pos && m_buffer.at(at - 1) == '\r' && m_buffer.at(at - 2) == '\n') {
            headEnd = at - 2;
        } else {
            continue;
        }
        bodyStart = at + 1;
        break;
    }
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
    m_pos = bodyStart;
    m_scanned = m_pos;
    return parseFraming();
}

bool DemoHttpRequestReader::parseHead(const QByteArray &head)
{
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A CR anywhere else could end the line for another reader.
        if (line.contains('\r'))
            return false;
    }
    const QList<QByteArray> requestLine = lines.value(0).split(' ');
    if (requestLine.size() != 3 || requestLine.at(0).isEmpty() || requestLine.at(1).isEmpty()
        || (requestLine.at(2) != "HTTP/1.1" && requestLine.at(2) != "HTTP/1.0"))
        return false;
    m_request.method = requestLine.at(0).toUpper();
    const QByteArray target = requestLine.at(1);
    const qsizetype question = target.indexOf('?');
    m_request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
    m_request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // No name, a name with blanks in it, or a line folded onto the one before.
        if (colon <= 0 || std::any_of(line.cbegin(), line.cbegin() + colon, isOptionalWhitespace))
            return false;
        const QByteArray name = line.left(colon).toLower();
        if (name == "content-length") {
            // Digits only: no sign, no blank after them, and one length per request.
            const QByteArray digits = withoutLeadingWhitespace(line.mid(colon + 1));
            if (!isDigits(digits) || digits.size() > 18 || ++m_contentLengthCount > 1)
                return false;
            m_contentLength = digits.toLongLong();
        } else if (name == "transfer-encoding") {
            for (const QByteArray &coding : line.mid(colon + 1).split(','))
                m_transferCodings.append(withoutSurroundingWhitespace(coding).toLower());
        }
        m_request.headers.insert(name, withoutSurroundingWhitespace(line.mid(colon + 1)));
    }
    return true;
}

bool DemoHttpRequestReader::parseFraming()
{
    if (!m_transferCodings.isEmpty()) {
        // With both, two readers could each find another end of the request.
        if (m_contentLengthCount > 0) {
            fail(400, "both Content-Length and Transfer-Encoding");
            return false;
        }
        if (m_transferCodings != QList<QByteArray>{"chunked"}) {
            fail(501, "transfer coding not supported");
            return false;
        }
        m_stage = Stage::ChunkSize;
        return true;
    }
    if (m_contentLength > m_maxBodyBytes) {
        fail(400, "body too large");
        return false;
    }
    m_stage = Stage::FixedBody;
    return true;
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
    const qsizetype lineEnd = m_buffer.indexOf('\n', std::max(m_pos, m_scanned));
    if (lineEnd < 0) {
        m_scanned = m_buffer.size();
        // the CR before the LF may be the last byte so far
        if (m_buffer.size() - m_pos > maxBytes + 1)
            fail(400, tooLong);
        return false;
    }
    *line = m_buffer.mid(m_pos, lineEnd - m_pos);
    if (line->endsWith('\r'))
        line->chop(1);
    if (line->size() > maxBytes) {
        fail(400, tooLong);
        return false;
    }
    m_pos = lineEnd + 1;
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
    // The chunk's data ends in a line end: CRLF or a bare LF, nothing else.
    if (m_buffer.size() - m_pos < 1)
        return false;
    qsizetype length = 0;
    if (m_buffer.at(m_pos) == '\n') {
        length = 1;
    } else if (m_buffer.at(m_pos) == '\r') {
        if (m_buffer.size() - m_pos < 2)
            return false;
        length = m_buffer.at(m_pos + 1) == '\n' ? 2 : 0;
    }
    if (length == 0) {
        fail(400, "bad chunk");
        return false;
    }
    m_pos += length;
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
