// Bytes on the push socket in arrivals the first bytes choose: the lines must be those of the
// whole stream with every over-long line left out, and each line goes on to the service.
#include "PushLineReader.h"
#include "PushService.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void requirePushInvariant(bool holds)
{
    if (!holds)
        std::abort();
}

// The lines of the whole stream at once: split at each newline, the unfinished tail kept back.
QList<QByteArray> expectedPushLines(const QByteArray &bytes, qsizetype limit)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    lines.removeIf([limit](const QByteArray &line) { return line.size() > limit; });
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype limit = 1 + data[0] % 64;
    const qsizetype arrivalSize = 1 + data[1] % 31;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    PushLineReader reader(limit);
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < bytes.size(); at += arrivalSize) {
        lines += reader.append(bytes.mid(at, arrivalSize));
        requirePushInvariant(reader.pendingBytes() <= limit);
    }
    requirePushInvariant(lines == expectedPushLines(bytes, limit));

    static PushService *service = new PushService();
    for (const QByteArray &line : std::as_const(lines)) {
        const QJsonDocument document = QJsonDocument::fromJson(line.trimmed());
        if (document.isObject())
            service->deliver(document.object());
    }
    return 0;
}
