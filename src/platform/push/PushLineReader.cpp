/*
 * Cuts arriving bytes at newlines, carrying an unfinished line, or the fact that one is being
 * skipped, over to the next call.
 */
#include "PushLineReader.h"

QList<QByteArray> PushLineReader::append(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', pos);
        const qsizetype end = newline < 0 ? bytes.size() : newline;
        if (!m_dropping) {
            // Checked before copying: with a limit of 10 and 8 bytes kept, 2 more fit and 3 drop
            // the line.
            if (m_pending.size() + (end - pos) > m_maxLineBytes) {
                // Over the limit: forget what was kept and skip to the end of this line.
                m_pending.clear();
                m_pending.squeeze();
                m_dropping = true;
            } else {
                m_pending.append(bytes.constData() + pos, end - pos);
            }
        }
        if (newline < 0)
            break;
        // An empty line is returned too.
        if (!m_dropping)
            lines.append(m_pending);
        m_pending.clear();
        m_dropping = false;
        pos = newline + 1;
    }
    return lines;
}
