#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

// Reads JSON text where it lies, without building a document: checks a value, walks the members
// of an object or the elements of an array, and gives each value's span. Only the strict form is
// read (the six short escapes and \u with paired surrogates, UTF-8 without overlong forms,
// surrogates or noncharacters, no control characters inside texts, numbers Qt reads without
// loss of range, nesting below 512). Anything else is refused: the caller then hands the text to
// Qt's parser, which decides as it always did, so whatever is read here reads as Qt reads it.
class RQJsonScanner
{
public:
    enum class Kind : quint8 { Invalid, Object, Array, String, Number, True, False, Null };

    struct Value
    {
        Kind kind = Kind::Invalid;
        qsizetype begin = 0; // the value's first byte in the text
        qsizetype end = 0;   // one past its last
        bool escaped = false; // a text written with escapes
        bool checked = false; // lies in text already checked: walking it checks nothing again
        bool isValid() const { return kind != Kind::Invalid; }
    };

    struct Member
    {
        QByteArrayView key; // between the key's quotes, escapes as written
        bool keyEscaped = false;
        Value value;
    };

    // The value that starts at `at` (after any whitespace), checked to its end; Invalid when the
    // text there is not one strict JSON value.
    static Value checkValue(QByteArrayView text, qsizetype at = 0);
    // The object that is the whole of `text` (whitespace around it allowed), checked; Invalid for
    // anything else.
    static Value checkDocumentObject(QByteArrayView text);
    // The value at `at` of text checked before (a reply's kept payload), found without checking it
    // again; never reads past the text, whatever it holds.
    static Value checkedAt(QByteArrayView text, qsizetype at);

    // Calls visit(const Member &) for each member of `object` in the order written, each value
    // checked before it is visited (unless the object was). False when the object is not strict
    // JSON; the members before the fault have been visited.
    template<class Visit>
    static bool forEachMember(QByteArrayView text, const Value &object, Visit &&visit)
    {
        if (object.kind != Kind::Object)
            return false;
        qsizetype at = skipSpace(text, object.begin + 1);
        if (at < text.size() && text[at] == '}')
            return true;
        Member member;
        while ((at = object.checked ? checkedMemberAt(text, at, member) : memberAt(text, at, member, 1)) >= 0) {
            visit(member);
            at = skipSpace(text, at);
            if (at < text.size() && text[at] == '}')
                return true;
            if (at >= text.size() || text[at] != ',')
                return false;
            at = skipSpace(text, at + 1);
        }
        return false;
    }

    // Calls visit(const Value &) for each element of `array`, as forEachMember does.
    template<class Visit>
    static bool forEachElement(QByteArrayView text, const Value &array, Visit &&visit)
    {
        if (array.kind != Kind::Array)
            return false;
        qsizetype at = skipSpace(text, array.begin + 1);
        if (at < text.size() && text[at] == ']')
            return true;
        for (;;) {
            const Value element = array.checked ? checkedAt(text, at) : checkAt(text, at, 1);
            if (!element.isValid())
                return false;
            visit(element);
            at = skipSpace(text, element.end);
            if (at < text.size() && text[at] == ']')
                return true;
            if (at >= text.size() || text[at] != ',')
                return false;
            ++at;
        }
    }

    // The characters of a checked text; `body` lies between its quotes.
    static QString decodeText(QByteArrayView body, bool escaped);
    static QString keyText(const Member &member) { return decodeText(member.key, member.keyEscaped); }
    // Whether a key written as `member.key` is `key` (given as UTF-8).
    static bool keyIs(const Member &member, QByteArrayView key);

    // A checked value as Qt's parser gives it: texts, numbers, true, false and null read here,
    // objects and arrays by Qt's parser from their span.
    static QJsonValue parsed(QByteArrayView text, const Value &value);

private:
    static qsizetype skipSpace(QByteArrayView text, qsizetype at);
    // The member at `at` (its key's opening quote) into `member`; the end of its value or -1.
    static qsizetype memberAt(QByteArrayView text, qsizetype at, Member &member, int depth);
    static Value checkAt(QByteArrayView text, qsizetype at, int depth);
    // The same in checked text, finding only where each value ends.
    static qsizetype checkedMemberAt(QByteArrayView text, qsizetype at, Member &member);
};
