// Date texts as the server and people write them, one per line, through every reader of RQDate:
// a date read from a server's loose text reads back the same from its own plain text, and the
// fields of a text with separators are never cut across ("2026-12-3 1:00" is no 2026-12-31).
#include "RQDate.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

namespace {

void requireDate(bool holds)
{
    if (!holds)
        std::abort();
}

// Whether a run of digits of the text ends, at a separator, inside a field of "yyyyMMddHHmmss".
bool cutsAField(const QString &text)
{
    qsizetype digits = 0;
    bool afterDigit = false;
    for (const QChar c : text) {
        const bool separator = c == u'-' || c == u':' || c == u'.' || c == u' ';
        if (separator && afterDigit && (digits > 14 || digits % 2 != 0 || digits == 2))
            return true;
        afterDigit = c.isDigit();
        if (!separator)
            ++digits;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    RQDate::registerMetaType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QLatin1Char('\n'));
    for (const QString &text : lines) {
        const RQDate best = RQDate::dateWithBestRecognizedDateStringIfAny(text);
        if (best.hasDate()) {
            requireDate(!cutsAField(text));
            const RQDate again = RQDate::dateWithBestRecognizedDateStringIfAny(best.dateStringWithFormatyyyyMMddHHmmss());
            requireDate(again == best);
            (void)best.dateAndWeekday();
            (void)best.descriptionTimeIntervalSinceDate(RQDate::dateWithDate(QDateTime(QDate(2000, 1, 1), QTime(0, 0))));
        }
        (void)RQDate::dateWithHourMinuteDateString(text).timeString();
        (void)RQDate::dateWithDateString(text).dateString();
        QVariant value(text);
        if (value.convert(QMetaType::fromType<RQDate>()))
            (void)value.value<RQDate>().dateString();
    }
    return 0;
}
