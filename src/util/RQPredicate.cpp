#include "RQPredicate.h"

#include <QRegularExpression>

QString RQPredicate::predicateKeywordTextWithText(const QString &text)
{
    return QLatin1Char('*') + text + QLatin1Char('*');
}

QString RQPredicate::predicateLikeFormatTextWithText(const QString &text, bool onlyContains)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isPunct())
        ++begin;
    while (end > begin && text.at(end - 1).isPunct())
        --end;
    QString pattern;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        if (!onlyContains)
            pattern += QLatin1Char('*');
        if (c == QLatin1Char('*') || c == QLatin1Char('?'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    if (!onlyContains && begin < end)
        pattern += QLatin1Char('*');
    return pattern;
}

QString RQPredicate::predicateLikeContainsText(const QString &text)
{
    return predicateLikeFormatTextWithText(text, true);
}

QString RQPredicate::predicateLikeIncludeText(const QString &text)
{
    return predicateLikeFormatTextWithText(text, false);
}

bool RQPredicate::evaluateLike(const QString &text, const QString &pattern, Qt::CaseSensitivity sensitivity)
{
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            expression += QRegularExpression::escape(QString(pattern.at(++i)));
        } else if (c == QLatin1Char('*')) {
            expression += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else {
            expression += QRegularExpression::escape(QString(c));
        }
    }
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    if (sensitivity == Qt::CaseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression regex(QRegularExpression::anchoredPattern(expression), options);
    return regex.match(text).hasMatch();
}
