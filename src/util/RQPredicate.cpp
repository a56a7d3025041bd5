/*
 * Builds wildcard patterns from keywords and tests texts against them. evaluateLike turns the
 * pattern into tokens and the text into code points, folds the case of both in the same way, and
 * then walks them side by side, going back to the latest "*" on a mismatch. The tokens stay in the
 * RQThreadLocal state and are rebuilt only when the pattern or the case sensitivity changes.
 */
#include "RQPredicate.h"

#include "RQThreadLocal.h"

#include <QList>

#include <vector>

// The text goes in unescaped, so a "*" or "?" inside it keeps its wildcard meaning.
QString RQPredicate::predicateKeywordTextWithText(const QString &text)
{
    return QLatin1Char('*') + text + QLatin1Char('*');
}

QString RQPredicate::predicateLikeFormatTextWithText(const QString &text, bool onlyContains)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text of punctuation alone ends with begin equal to end and yields an empty pattern, which
    // evaluateLike matches only against an empty text.
    while (begin < end && text.at(begin).isPunct())
        ++begin;
    while (end > begin && text.at(end - 1).isPunct())
        --end;
    QString pattern;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        if (!onlyContains)
            pattern += QLatin1Char('*');
        // Wildcards at the ends are punctuation and already trimmed, so this concerns inner ones:
        // "a*b" becomes "a\*b", or "*a*\**b*" when onlyContains is false.
        if (c == QLatin1Char('*') || c == QLatin1Char('?'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    // Without the test for remaining characters, a text trimmed to nothing would become "*" and
    // match everything.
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

namespace {

// One element of a LIKE pattern: a character (literal when escaped) or a wildcard.
struct LikeToken {
    // A whole code point, already case-folded when the comparison ignores case; wildcards leave it
    // 0.
    char32_t character = 0;
    enum Kind { Character, AnyRun, AnyOne } kind = Character;
};

char32_t foldedCase(char32_t c, Qt::CaseSensitivity sensitivity)
{
    return sensitivity == Qt::CaseInsensitive ? QChar::toCaseFolded(c) : c;
}

} // namespace

bool RQPredicate::evaluateLike(QStringView text, const QString &pattern, Qt::CaseSensitivity sensitivity)
{
    // Matched character by character with one remembered "*" to fall back to: time grows with
    // the text times the pattern at worst, never exponentially as a backtracking regular
    // expression can with many wildcards. Characters are whole code points, as "?" means one.
    // A list is searched with one pattern for every keyword: its tokens are kept between calls.
    struct LikeState
    {
        QString lastPattern;
        // Part of the cache key because the folding is baked into the tokens.
        Qt::CaseSensitivity lastSensitivity = Qt::CaseSensitive;
        QList<LikeToken> tokens;
        // False until tokens have been built once, so the default values above are never taken for
        // a cached pattern.
        bool prepared = false;
        // Refilled on every call; it is kept only to reuse its memory.
        std::vector<char32_t> characters;
    };
    static RQThreadLocal<LikeState> statePerThread;
    LikeState &state = statePerThread.local();
    QString &lastPattern = state.lastPattern;
    Qt::CaseSensitivity &lastSensitivity = state.lastSensitivity;
    QList<LikeToken> &tokens = state.tokens;
    bool &prepared = state.prepared;
    if (!prepared || lastPattern != pattern || lastSensitivity != sensitivity) {
        prepared = true;
        lastPattern = pattern;
        lastSensitivity = sensitivity;
        tokens.clear();
        const QList<uint> pending = pattern.toUcs4();
        for (qsizetype i = 0; i < pending.size(); ++i) {
            const char32_t c = pending.at(i);
            // A backslash at the very end has nothing to escape and falls through to the last
            // branch as a literal character.
            if (c == U'\\' && i + 1 < pending.size()) {
                tokens.append({foldedCase(pending.at(++i), sensitivity), LikeToken::Character});
            } else if (c == U'*') {
                // Neighbouring "*" mean the same as one, so a run of them is stored as a single
                // token.
                if (tokens.isEmpty() || tokens.last().kind != LikeToken::AnyRun)
                    tokens.append({0, LikeToken::AnyRun});
            } else if (c == U'?') {
                tokens.append({0, LikeToken::AnyOne});
            } else {
                tokens.append({foldedCase(c, sensitivity), LikeToken::Character});
            }
        }
    }
    std::vector<char32_t> &characters = state.characters;
    characters.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            characters.push_back(foldedCase(QChar::surrogateToUcs4(c, text.at(i + 1)), sensitivity));
            ++i;
        } else {
            characters.push_back(foldedCase(c.unicode(), sensitivity));
        }
    }
    const qsizetype textSize = qsizetype(characters.size());
    const qsizetype patternSize = tokens.size();
    const LikeToken *pat = tokens.constData();
    qsizetype t = 0;
    qsizetype p = 0;
    // Stays -1 until a "*" has been passed; a mismatch before that is final.
    qsizetype starToken = -1;
    qsizetype starText = 0;
    while (t < textSize) {
        if (p < patternSize && pat[p].kind == LikeToken::AnyRun) {
            // The "*" first matches nothing, and its place is remembered so that it can be widened
            // later.
            starToken = p++;
            starText = t;
            continue;
        }
        // AnyRun tokens never get this far, so their character 0 is not compared with the text.
        if (p < patternSize && (pat[p].kind == LikeToken::AnyOne || pat[p].character == characters[size_t(t)])) {
            ++p;
            ++t;
            continue;
        }
        if (starToken < 0)
            return false;
        // The last "*" takes one more character and the rest of the pattern tries again.
        p = starToken + 1;
        // With "*ab" against "aab", "a" matches at 0 but "b" fails at 1; the retry starts at 1 and
        // matches to the end.
        t = ++starText;
    }
    // The text is used up, so only a "*", which can match nothing, may still be left over.
    while (p < patternSize && pat[p].kind == LikeToken::AnyRun)
        ++p;
    return p == patternSize;
}
