/*
 * Walks JSON bytes in place and reports values as offsets into the caller's buffer, along two
 * roads. The checking road descends recursively through the grammar and gives a valid value only
 * when every byte of it passed. The other road serves text that has already passed: it tells a
 * value's kind from its first byte and looks only for its end. Both share the key reader and the
 * whitespace skipper, and signal a fault by an Invalid value or a negative position. Turning a
 * span into characters or a Qt value is a separate, later step that needs a span with its end
 * filled in.
 */
#include "RQJsonScanner.h"

#include "RQString.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Qt's parser refuses deeper documents itself; below its limit, so that Qt decides near it.
constexpr int kDepthLimit = 512;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of the four hex digits at `at`, or -1.
int hexUnit(QByteArrayView text, qsizetype at)
{
    // Checked before the loop, so an escape cut off by the end of the text is refused, not read
    // past.
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return -1;
        // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 14, then 14 * 16 +
        // 9 = 233.
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isNonCharacter(char32_t c)
{
    // The mask drops the lowest bit and the plane number, so the last two code points of each
    // plane match: 0x1FFFE and 0x1FFFF both give 0xFFFE.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The length of the UTF-8 sequence at `at` when it is a strict one, else 0.
qsizetype utf8Length(QByteArrayView text, qsizetype at)
{
    int length = 0;
    // A result of 0 is taken as a refusal. It cannot be confused with a real NUL character,
    // because scanText comes here only for bytes from 0x80 up.
    const char32_t code = RQString::utf8MultiByteCharacter(text.data() + at, text.data() + text.size(), length);
    return code == 0 || isNonCharacter(code) ? 0 : length;
}

// Whether any of the eight bytes needs a closer look in a text: a quote, a backslash, a control
// character or a byte of a multi-byte sequence.
bool hasSpecialByte(quint64 bytes)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    // Subtracting 1 from a zero byte borrows and sets its high bit, and ~x discards bytes whose
    // high bit was set before. A borrow may also mark a neighbouring byte, but only when a real
    // zero byte started it, so the yes or no answer stays exact.
    const auto hasZero = [](quint64 x) { return (x - ones) & ~x & highs; };
    // The same trick for control characters: 0x1F - 0x20 wraps to 0xFF and sets the high bit,
    // while 'A' gives 0x41 - 0x20 = 0x21 and does not.
    const quint64 below32 = (bytes - ones * 0x20) & ~bytes & highs;
    // The xor turns each byte equal to the sought character into zero for hasZero. Only whether
    // some bit is set matters, so the machine's byte order plays no part.
    return ((below32 | hasZero(bytes ^ (ones * '"')) | hasZero(bytes ^ (ones * '\\'))) | (bytes & highs)) != 0;
}

// The end of the text whose opening quote is at `at` (one past its closing quote), or -1.
qsizetype scanText(QByteArrayView text, qsizetype at, bool *escaped)
{
    const qsizetype size = text.size();
    qsizetype i = at + 1;
    while (i < size) {
        // Plain ASCII runs eight bytes at a time.
        while (i + 8 <= size) {
            quint64 bytes;
            // Copied because the position need not be aligned for a 64-bit read.
            std::memcpy(&bytes, text.data() + i, sizeof bytes);
            if (hasSpecialByte(bytes))
                break;
            i += 8;
        }
        // The eight-byte steps can land exactly on the end of the text, where there is no byte
        // left to read and no closing quote was found.
        if (i >= size)
            break;
        const uchar c = uchar(text[i]);
        if (c == '"')
            return i + 1;
        if (c == '\\') {
            *escaped = true;
            if (i + 1 >= size)
                return -1;
            switch (text[i + 1]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                // Steps over the escaped character too, so an escaped quote is never taken for the
                // closing one.
                i += 2;
                continue;
            case 'u': {
                const int unit = hexUnit(text, i + 2);
                // A low surrogate may only come second in a pair, so one met here is refused.
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
                    return -1;
                i += 6;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // Only a pair: a lone surrogate is left to Qt's parser.
                    if (i + 1 >= size || text[i] != '\\' || text[i + 1] != 'u')
                        return -1;
                    const int low = hexUnit(text, i + 2);
                    if (low < 0xDC00 || low > 0xDFFF)
                        return -1;
                    i += 6;
                }
                continue;
            }
            default:
                return -1;
            }
        }
        if (c < 0x20)
            return -1;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const qsizetype length = utf8Length(text, i);
        if (length == 0)
            return -1;
        i += length;
    }
    return -1;
}

struct NumberForm
{
    // Stays -1 until the whole form has been read, so each early return of scanNumber is a
    // refusal.
    qsizetype end = -1;
    bool whole = true; // no exponent and no fraction but zeros: Qt tries it as a whole number
    bool exponent = false;
};

NumberForm scanNumber(QByteArrayView text, qsizetype at)
{
    NumberForm form;
    const qsizetype size = text.size();
    qsizetype i = at;
    if (i < size && text[i] == '-')
        ++i;
    // A leading zero stands alone: in "01" the number ends after the 0, and the 1 left behind is
    // refused by whoever expects a comma or a closing bracket.
    if (i < size && text[i] == '0') {
        ++i;
    } else if (i < size && text[i] >= '1' && text[i] <= '9') {
        while (i < size && isDigit(text[i]))
            ++i;
    } else {
        return form;
    }
    if (i < size && text[i] == '.') {
        ++i;
        const qsizetype first = i;
        while (i < size && isDigit(text[i])) {
            // One digit other than zero settles it for good: "5.00" stays whole, "5.01" does not.
            form.whole = form.whole && text[i] == '0';
            ++i;
        }
        // A point needs at least one digit after it, so "1." is refused; the exponent below has
        // the same rule.
        if (i == first)
            return form;
    }
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        form.whole = false;
        form.exponent = true;
        ++i;
        if (i < size && (text[i] == '+' || text[i] == '-'))
            ++i;
        const qsizetype first = i;
        while (i < size && isDigit(text[i]))
            ++i;
        if (i == first)
            return form;
    }
    form.end = i;
    return form;
}

QByteArray rawBytes(QByteArrayView text, qsizetype begin, qsizetype end)
{
    // Borrows the bytes without copying, so the array must not outlive the text's buffer. The uses
    // here convert or parse it at once.
    return QByteArray::fromRawData(text.data() + begin, end - begin);
}

// A number Qt reads without loss of range. Short plain numbers always are; the others are
// converted as Qt converts them, which refuses overflow and underflow.
bool numberInRange(QByteArrayView text, qsizetype begin, const NumberForm &form)
{
    // Eighteen characters hold at most 999999999999999999, which fits a signed 64-bit integer, and
    // without an exponent so few digits cannot leave the range of a double.
    if (!form.exponent && form.end - begin <= 18)
        return true;
    bool ok = false;
    const QByteArray number = rawBytes(text, begin, form.end);
    if (form.whole) {
        // Fails for a long whole number written with a fraction, such as one ending in ".0", and
        // for one beyond 64 bits; both then get their chance as a double.
        number.toLongLong(&ok);
        if (ok)
            return true;
    }
    number.toDouble(&ok);
    return ok;
}

bool matches(QByteArrayView text, qsizetype at, QByteArrayView word)
{
    // The length is compared first because sliced() needs a range inside the text. What follows
    // the word is not looked at: in "truex" the x is left for the next step to refuse.
    return at + word.size() <= text.size() && text.sliced(at, word.size()) == word;
}

} // namespace

qsizetype RQJsonScanner::skipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            break;
        ++at;
    }
    return at;
}

qsizetype RQJsonScanner::memberAt(QByteArrayView text, qsizetype at, Member &member, int depth)
{
    // No whitespace is skipped before the key, so the caller must already stand on its opening
    // quote. Whitespace after the colon is skipped by checkAt.
    if ((at = keyAt(text, at, member, false)) < 0)
        return -1;
    member.value = checkAt(text, at, depth);
    return member.value.isValid() ? member.value.end : -1;
}

RQJsonScanner::Value RQJsonScanner::checkAt(QByteArrayView text, qsizetype at, int depth)
{
    Value value;
    at = skipSpace(text, at);
    if (at >= text.size())
        return value;
    value.begin = at;
    // The one place that makes the value valid. Until it runs the kind is Invalid, so each plain
    // "return value" below reports a failure even though begin is set.
    const auto checked = [&value](Kind kind, qsizetype end) {
        value.kind = kind;
        value.end = end;
        value.checked = true;
        return value;
    };
    switch (text[at]) {
    case '{': {
        // Bounds the recursion, and with it the stack used. With the outermost container entered
        // at depth 0, 512 nested ones pass and the next is refused.
        if (depth >= kDepthLimit)
            return value;
        qsizetype i = skipSpace(text, at + 1);
        if (i < text.size() && text[i] != '}') {
            Member member;
            for (;;) {
                // The members are only checked here, and one Member is overwritten for each. After
                // a comma another key must come, so {"a":1,} fails when keyAt meets the brace
                // instead of a quote.
                i = memberAt(text, i, member, depth + 1);
                if (i < 0)
                    return value;
                i = skipSpace(text, i);
                if (i >= text.size() || text[i] != ',')
                    break;
                i = skipSpace(text, i + 1);
            }
        }
        if (i >= text.size() || text[i] != '}')
            return value;
        return checked(Kind::Object, i + 1);
    }
    case '[': {
        if (depth >= kDepthLimit)
            return value;
        qsizetype i = skipSpace(text, at + 1);
        if (i < text.size() && text[i] != ']') {
            for (;;) {
                const Value element = checkAt(text, i, depth + 1);
                if (!element.isValid())
                    return value;
                i = skipSpace(text, element.end);
                if (i >= text.size() || text[i] != ',')
                    break;
                // Whitespace after the comma is left to checkAt. A trailing comma as in [1,] fails
                // there, since the bracket falls to the number case and is no number.
                ++i;
            }
        }
        if (i >= text.size() || text[i] != ']')
            return value;
        return checked(Kind::Array, i + 1);
    }
    case '"': {
        const qsizetype end = scanText(text, at, &value.escaped);
        // The escaped flag is written straight into the value, so decodeText can later skip its
        // slow path.
        return end < 0 ? value : checked(Kind::String, end);
    }
    case 't':
        return matches(text, at, "true") ? checked(Kind::True, at + 4) : value;
    case 'f':
        return matches(text, at, "false") ? checked(Kind::False, at + 5) : value;
    case 'n':
        return matches(text, at, "null") ? checked(Kind::Null, at + 4) : value;
    default: {
        const NumberForm form = scanNumber(text, at);
        // A number must be followed by something; Qt refuses one that ends the text.
        if (form.end < 0 || form.end >= text.size() || !numberInRange(text, at, form))
            return value;
        return checked(Kind::Number, form.end);
    }
    }
}

namespace {

// The closing quote of a checked text whose opening quote is at `at`, or -1.
qsizetype checkedTextEnd(QByteArrayView text, qsizetype at, bool *escaped)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    const char *from = begin + at + 1;
    for (;;) {
        const auto *quote = static_cast<const char *>(std::memchr(from, '"', std::size_t(end - from)));
        if (!quote)
            return -1;
        // Counts the backslashes right before the quote. An even run is made of escaped
        // backslashes and the quote closes the text; an odd one means the last backslash escapes
        // the quote. So \\" closes and \" does not.
        const char *back = quote;
        while (back > from && back[-1] == '\\')
            --back;
        if ((quote - back) % 2 == 0) {
            *escaped = std::memchr(begin + at + 1, '\\', std::size_t(quote - (begin + at + 1))) != nullptr;
            // Gives the quote's own position, unlike scanText, which gives the one after it.
            // Callers add 1.
            return quote - begin;
        }
        from = quote + 1;
    }
}

} // namespace

RQJsonScanner::Value RQJsonScanner::checkedAt(QByteArrayView text, qsizetype at)
{
    Value value = startAt(text, at);
    at = value.begin;
    switch (value.kind) {
    case Kind::Invalid: return value;
    case Kind::String: {
        const qsizetype quote = checkedTextEnd(text, at, &value.escaped);
        if (quote < 0)
            return {};
        value.end = quote + 1;
        return value;
    }
    case Kind::Object:
    case Kind::Array: {
        // Braces and brackets share one counter, which is enough because in checked text they are
        // already known to pair up.
        int depth = 0;
        for (qsizetype i = at; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                bool escaped = false;
                // Jumps over a whole text, so brackets inside it are not counted. The loop's own
                // step then moves past the closing quote.
                i = checkedTextEnd(text, i, &escaped);
                if (i < 0)
                    return {};
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                value.end = i + 1;
                return value;
            }
        }
        return {};
    }
    case Kind::True: value.end = at + 4; break;
    case Kind::False: value.end = at + 5; break;
    case Kind::Null: value.end = at + 4; break;
    case Kind::Number: {
        qsizetype i = at;
        // Takes the run of characters a number may contain without looking at their order, which
        // the earlier check has settled.
        while (i < text.size() && (isDigit(text[i]) || text[i] == '-' || text[i] == '+' || text[i] == '.'
                                   || text[i] == 'e' || text[i] == 'E'))
            ++i;
        // startAt calls any unknown first byte a number, so an empty run here means that no value
        // begins at this place.
        if (i == at)
            return {};
        value.end = i;
        return value;
    }
    }
    // The ends of true, false and null were set from their first letter alone. In a text cut to
    // "tru" the end would be 4 of 3 bytes, and the value is dropped.
    return value.end <= text.size() ? value : Value{};
}

qsizetype RQJsonScanner::keyAt(QByteArrayView text, qsizetype at, Member &member, bool checkedText)
{
    if (at >= text.size() || text[at] != '"')
        return -1;
    bool escaped = false;
    // The two scans report differently: checkedTextEnd gives the quote or -1, so adding 1 yields 0
    // on failure, while scanText yields -1. The test for "<= 0" covers both.
    const qsizetype afterKey = checkedText ? checkedTextEnd(text, at, &escaped) + 1 : scanText(text, at, &escaped);
    if (afterKey <= 0)
        return -1;
    // Leaves out both quotes: for "id" at 0, afterKey is 4 and the key is the 2 bytes from 1. The
    // view points into the text and lives no longer than its buffer.
    member.key = text.sliced(at + 1, afterKey - at - 2);
    member.keyEscaped = escaped;
    const qsizetype colon = skipSpace(text, afterKey);
    if (colon >= text.size() || text[colon] != ':')
        return -1;
    return colon + 1;
}

qsizetype RQJsonScanner::checkedKeyAt(QByteArrayView text, qsizetype at, Member &member)
{
    if ((at = keyAt(text, at, member, true)) < 0)
        return -1;
    // The value's end stays 0 here, so whoever goes on from this member must find it before using
    // the span.
    member.value = startAt(text, at);
    return member.value.isValid() ? member.value.begin : -1;
}

qsizetype RQJsonScanner::checkedMemberAt(QByteArrayView text, qsizetype at, Member &member)
{
    if (checkedKeyAt(text, at, member) < 0)
        return -1;
    // Starts again from the value's first byte, this time to find its end as well.
    member.value = checkedAt(text, member.value.begin);
    return member.value.isValid() ? member.value.end : -1;
}

RQJsonScanner::Value RQJsonScanner::startAt(QByteArrayView text, qsizetype at)
{
    Value value;
    at = skipSpace(text, at);
    if (at >= text.size())
        return value;
    value.begin = at;
    // Set without any test, so this may be used only on text that has been checked; the flag makes
    // later walks take the quick road.
    value.checked = true;
    switch (text[at]) {
    case '{': value.kind = Kind::Object; break;
    case '[': value.kind = Kind::Array; break;
    case '"': value.kind = Kind::String; break;
    case 't': value.kind = Kind::True; break;
    case 'f': value.kind = Kind::False; break;
    case 'n': value.kind = Kind::Null; break;
    // Not proof of a number: any other byte lands here. Invalid is returned only when nothing but
    // whitespace is left.
    default: value.kind = Kind::Number; break;
    }
    return value;
}

qsizetype RQJsonScanner::afterItem(QByteArrayView text, qsizetype at, char close)
{
    at = skipSpace(text, at);
    if (at >= text.size())
        return 0;
    // The sign tells the outcomes apart, which works because a real position here is at least 1.
    // After the 1 in "[1]" the result is -3, the end of the array; in "[1, 2]" it is 4, where the
    // 2 begins.
    if (text[at] == close)
        return -(at + 1);
    if (text[at] != ',')
        return 0;
    return skipSpace(text, at + 1);
}

RQJsonScanner::Value RQJsonScanner::checkedSpan(QByteArrayView text, qsizetype begin, qsizetype end)
{
    Value value = startAt(text, begin);
    if (!value.isValid())
        return value;
    // An end beyond the text is cut back, so the span never reaches outside it.
    value.end = qMin(end, text.size());
    // A text's escapes are seen only by looking through it.
    if (value.kind == Kind::String && value.end - value.begin >= 2)
        value.escaped = text.sliced(value.begin + 1, value.end - value.begin - 2).contains('\\');
    return value;
}

RQJsonScanner::Value RQJsonScanner::checkDocumentObject(QByteArrayView text)
{
    const Value object = checkAt(text, 0, 0);
    // Anything but whitespace after the closing brace makes the whole document Invalid, so two
    // objects in a row are refused.
    if (object.kind != Kind::Object || skipSpace(text, object.end) != text.size())
        return {};
    return object;
}

QString RQJsonScanner::decodeText(QByteArrayView body, bool escaped)
{
    if (body.isEmpty())
        return QStringLiteral(""); // the empty text, not the null one
    if (!escaped)
        return QString::fromUtf8(body);
    QString text;
    // Enough for the whole result: a UTF-8 byte gives at most one UTF-16 unit, and escapes only
    // get shorter.
    text.reserve(body.size());
    // Start of the plain stretch not yet copied. It is converted in one go at the next escape or
    // at the end. Cutting at a backslash cannot split a character, as that byte never occurs
    // inside a multi-byte sequence.
    qsizetype run = 0;
    qsizetype i = 0;
    while (i < body.size()) {
        if (body[i] != '\\') {
            ++i;
            continue;
        }
        if (i > run)
            text += QString::fromUtf8(body.sliced(run, i - run));
        const char kind = i + 1 < body.size() ? body[i + 1] : '\0';
        i += 2;
        switch (kind) {
        case 'b': text += QChar(0x08); break;
        case 'f': text += QChar(0x0C); break;
        case 'n': text += QChar(0x0A); break;
        case 'r': text += QChar(0x0D); break;
        case 't': text += QChar(0x09); break;
        case 'u': {
            const int unit = hexUnit(body, i);
            if (unit >= 0) {
                // The halves of a surrogate pair arrive as two escapes and are appended one after
                // the other, which is how UTF-16 stores the character.
                text += QChar(char16_t(unit));
                i += 4;
            }
            break;
        }
        // A quote, a backslash and a slash stand for themselves.
        default: text += QLatin1Char(kind); break;
        }
        run = i;
    }
    if (run < body.size())
        text += QString::fromUtf8(body.sliced(run));
    return text;
}

bool RQJsonScanner::keyIs(const Member &member, QByteArrayView key)
{
    if (!member.keyEscaped)
        return member.key == key;
    return keyText(member) == QString::fromUtf8(key);
}

QJsonValue RQJsonScanner::parsed(QByteArrayView text, const Value &value)
{
    switch (value.kind) {
    case Kind::String:
        // Cuts off both quotes, so the span must be complete, with its end already found.
        return decodeText(text.sliced(value.begin + 1, value.end - value.begin - 2), value.escaped);
    case Kind::True: return true;
    case Kind::False: return false;
    case Kind::Null: return QJsonValue(QJsonValue::Null);
    case Kind::Number: {
        // As Qt's parser reads a number: a whole one as a 64-bit integer when it fits, else a double.
        const NumberForm form = scanNumber(text, value.begin);
        const char *first = text.data() + value.begin;
        const char *last = text.data() + value.end;
        if (form.whole) {
            qint64 whole = 0;
            const auto [end, error] = std::from_chars(first, last, whole);
            // Both tests are needed: for "12.00" the integer reading succeeds but stops at the
            // point, so the number goes on to the double and comes back as the whole number 12
            // below.
            if (error == std::errc() && end == last)
                return QJsonValue(whole);
        }
        // Both read the closest double; Qt's conversion stays for what the short form cannot say.
        double real = 0;
        const auto [end, error] = std::from_chars(first, last, real);
        if (error != std::errc() || end != last)
            real = rawBytes(text, value.begin, value.end).toDouble();
        // Qt's parser keeps a double with no fraction that fits 64 bits as a whole number too.
        constexpr double beyond = 9223372036854775808.0; // 2^63, exact as a double
        // The upper bound is excluded because 2^63 is one more than a qint64 holds, while -2^63
        // just fits. Without the range test the cast would be undefined. So 1e3 becomes the
        // integer 1000, and 1e19 stays a double.
        if (std::trunc(real) == real && real >= -beyond && real < beyond)
            return QJsonValue(qint64(real));
        return QJsonValue(real);
    }
    case Kind::Object:
        // The borrowed bytes are needed only during this call, as the resulting document holds its
        // own data.
        return QJsonDocument::fromJson(rawBytes(text, value.begin, value.end)).object();
    case Kind::Array:
        return QJsonDocument::fromJson(rawBytes(text, value.begin, value.end)).array();
    case Kind::Invalid: break;
    }
    return QJsonValue(QJsonValue::Undefined);
}
