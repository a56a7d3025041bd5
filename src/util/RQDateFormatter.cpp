#include "RQDateFormatter.h"

#include "RQClock.h"

namespace {

// Joins helper fields to a pattern: a year so that 29 February reads without one, an AM/PM
// marker so that a 12-hour field is written as such.
const QChar helperSeparator(0x1F);

QString fieldFor(QChar letter, int count)
{
    switch (letter.unicode()) {
    case 'y':
    case 'Y':
    case 'u':
        return count == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    case 'M':
    case 'L':
        return QString(qMin(count, 4), QLatin1Char('M'));
    case 'd':
        return count == 1 ? QStringLiteral("d") : QStringLiteral("dd");
    case 'H':
    case 'k':
        return count == 1 ? QStringLiteral("H") : QStringLiteral("HH");
    case 'h':
    case 'K':
        return count == 1 ? QStringLiteral("h") : QStringLiteral("hh");
    case 'm':
        return count == 1 ? QStringLiteral("m") : QStringLiteral("mm");
    case 's':
        return count == 1 ? QStringLiteral("s") : QStringLiteral("ss");
    case 'S':
        return count >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
    case 'a':
        return QStringLiteral("AP");
    case 'E':
    case 'e':
    case 'c':
        return count <= 3 ? QStringLiteral("ddd") : QStringLiteral("dddd");
    case 'z':
    case 'Z':
    case 'v':
    case 'V':
    case 'x':
    case 'X':
    case 'O':
        return QStringLiteral("t");
    default:
        return {}; // fields Qt cannot express are left out
    }
}

// Writes a run of literal text; Qt needs letters and quotes inside one quoted run.
void appendLiteral(QString &out, const QString &literal)
{
    bool needsQuotes = false;
    for (QChar c : literal)
        needsQuotes = needsQuotes || c == QLatin1Char('\'') || (c.isLetter() && c.unicode() < 128);
    if (!needsQuotes) {
        out += literal;
        return;
    }
    QString escaped = literal;
    escaped.replace(QLatin1String("'"), QLatin1String("''"));
    out += QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

QLocale RQDateFormatter::parsingLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale RQDateFormatter::formattingLocale()
{
    return QLocale(QLocale::Chinese, QLocale::China);
}

QString RQDateFormatter::qtPattern(const QString &pattern)
{
    QString out;
    QString literal;
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            if (i + 1 < n && pattern.at(i + 1) == QLatin1Char('\'')) {
                literal += c;
                i += 2;
                continue;
            }
            // quoted literal up to the closing quote; '' inside stands for one quote
            ++i;
            while (i < n) {
                if (pattern.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && pattern.at(i + 1) == QLatin1Char('\'')) {
                        literal += pattern.at(i);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += pattern.at(i);
                ++i;
            }
            continue;
        }
        if (c.unicode() < 128 && c.isLetter()) {
            appendLiteral(out, literal);
            literal.clear();
            qsizetype j = i;
            while (j < n && pattern.at(j) == c)
                ++j;
            out += fieldFor(c, int(j - i));
            i = j;
            continue;
        }
        literal += c;
        ++i;
    }
    appendLiteral(out, literal);
    return out;
}

bool RQDateFormatter::hasField(const QString &pattern, QLatin1StringView letters)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && letters.contains(c))
            return true;
    }
    return false;
}

QDateTime RQDateFormatter::parse(const QString &text, const QString &pattern, const QLocale &locale)
{
    if (text.isEmpty() || pattern.isEmpty())
        return {};
    QString qtFormat = qtPattern(pattern);
    QString input = text;
    if (!hasField(pattern, QLatin1StringView("yYu"))) {
        qtFormat += helperSeparator + QStringLiteral("yyyy");
        input += helperSeparator + QStringLiteral("2000");
    }
    QDateTime parsed = locale.toDateTime(input, qtFormat);
    if (!parsed.isValid())
        return {};
    if (qtFormat.contains(QLatin1String("yy")) && !qtFormat.contains(QLatin1String("yyyy"))) {
        // a two-digit year means the century that puts it within 80 years before and 20 after
        // today, not the 1900s
        const int earliest = RQClock::now().date().year() - 80;
        while (parsed.date().year() < earliest)
            parsed = parsed.addYears(100);
    }
    return parsed;
}

QString RQDateFormatter::format(const QDateTime &moment, const QString &pattern, const QLocale &locale)
{
    if (!moment.isValid() || pattern.isEmpty())
        return QStringLiteral("");
    const QDateTime local = moment.toLocalTime();
    if (hasField(pattern, QLatin1StringView("hK")) && !hasField(pattern, QLatin1StringView("a"))) {
        // Qt writes a 12-hour field only next to an AM/PM marker: add one and cut it off again
        const QString text = locale.toString(local, qtPattern(pattern) + helperSeparator + QStringLiteral("AP"));
        return text.left(text.lastIndexOf(helperSeparator));
    }
    return locale.toString(local, qtPattern(pattern));
}
