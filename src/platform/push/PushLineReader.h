#pragma once

#include <QByteArray>
#include <QList>

// Splits the bytes of one push connection into lines of at most maxLineBytes (newline not
// counted). A longer line is dropped whole, up to and including its newline, however its bytes
// arrive; the line after it is read as usual. What is kept between arrivals never exceeds the
// limit.
class PushLineReader
{
public:
    explicit PushLineReader(qsizetype maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

    // The complete lines among what has arrived so far, in order, without their newline.
    QList<QByteArray> append(const QByteArray &bytes);

    // Bytes of an unfinished line kept for the next arrival.
    qsizetype pendingBytes() const { return m_pending.size(); }
    // True while the rest of an over-long line is being skipped.
    bool isDropping() const { return m_dropping; }

private:
    qsizetype m_maxLineBytes;
    QByteArray m_pending;
    bool m_dropping = false;
};
