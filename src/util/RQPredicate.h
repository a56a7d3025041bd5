#pragma once

#include <QString>

// Search patterns for LIKE comparisons of lists and stored rows, in which "*" matches any run
// of characters and "?" one character; a backslash makes either of them literal.
class RQPredicate
{
public:
    // "*text*": anything that contains the text.
    static QString predicateKeywordTextWithText(const QString &text);
    // Punctuation is trimmed from both ends and "*" and "?" are escaped. With onlyContains the
    // escaped text alone; otherwise every character is wrapped in "*" so that the characters
    // match in this order with anything between them ("abc" gives "*a*b*c*").
    static QString predicateLikeFormatTextWithText(const QString &text, bool onlyContains);
    static QString predicateLikeContainsText(const QString &text);
    static QString predicateLikeIncludeText(const QString &text);

    // Whether the whole text matches the LIKE pattern.
    static bool evaluateLike(QStringView text, const QString &pattern,
                             Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);
};
