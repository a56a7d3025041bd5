#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <utility>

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
        qsizetype end = 0;   // one past its last; 0 while not yet looked for (readMembers, readElements)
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

    // The object that is the whole of `text` (whitespace around it allowed), checked; Invalid for
    // anything else.
    static Value checkDocumentObject(QByteArrayView text);
    // The value at `at` of text checked before (a reply's kept payload), found without checking it
    // again; never reads past the text, whatever it holds.
    static Value checkedAt(QByteArrayView text, qsizetype at);
    // The value of checked text that spans [begin, end), known without looking for its end.
    static Value checkedSpan(QByteArrayView text, qsizetype begin, qsizetype end);

    // Calls visit(const Member &) for each member of `object` in the order written, each value
    // checked before it is visited (unless the object was). The end of the object, or -1 when it
    // is not strict JSON (the members before the fault have been visited).
    template<class Visit>
    static qsizetype forEachMember(QByteArrayView text, const Value &object, Visit &&visit)
    {
        if (object.kind != Kind::Object)
            return -1;
        qsizetype at = skipSpace(text, object.begin + 1);
        if (at < text.size() && text[at] == '}')
            return at + 1;
        Member member;
        while ((at = object.checked ? checkedMemberAt(text, at, member) : memberAt(text, at, member, 1)) >= 0) {
            visit(std::as_const(member));
            if ((at = afterItem(text, at, '}')) <= 0)
                return at == 0 ? -1 : -at;
        }
        return -1;
    }

    // Calls visit(const Value &) for each element of `array`, as forEachMember does.
    template<class Visit>
    static qsizetype forEachElement(QByteArrayView text, const Value &array, Visit &&visit)
    {
        if (array.kind != Kind::Array)
            return -1;
        qsizetype at = skipSpace(text, array.begin + 1);
        if (at < text.size() && text[at] == ']')
            return at + 1;
        for (;;) {
            const Value element = array.checked ? checkedAt(text, at) : checkAt(text, at, 1);
            if (!element.isValid())
                return -1;
            visit(element);
            if ((at = afterItem(text, element.end, ']')) <= 0)
                return at == 0 ? -1 : -at;
        }
    }

    // The members of the object `text` holds whole, walked as forEachMember walks them while
    // checking it once; false when the text is anything but one strict object with whitespace
    // around it (the members visited before the fault are then to be dropped).
    template<class Visit>
    static bool forEachDocumentMember(QByteArrayView text, Visit &&visit)
    {
        Value object;
        object.begin = skipSpace(text, 0);
        if (object.begin >= text.size() || text[object.begin] != '{')
            return false;
        object.kind = Kind::Object;
        const qsizetype end = forEachMember(text, object, std::forward<Visit>(visit));
        return end >= 0 && skipSpace(text, end) == text.size();
    }

    // In checked text, one pass for whoever reads the values itself: read(const Member &) is
    // given each member of the object at `begin` with its value's kind and begin but not its end
    // (0), and returns that end (checkedAt finds it for a value it does not go through), or -1 to
    // stop. The end of the object, or -1.
    template<class Read>
    static qsizetype readMembers(QByteArrayView text, qsizetype begin, Read &&read)
    {
        qsizetype at = skipSpace(text, begin + 1);
        if (at < text.size() && text[at] == '}')
            return at + 1;
        Member member;
        for (;;) {
            if (checkedKeyAt(text, at, member) < 0 || (at = read(std::as_const(member))) < 0)
                return -1;
            if ((at = afterItem(text, at, '}')) <= 0)
                return at == 0 ? -1 : -at;
        }
    }

    // The same for the elements of the array at `begin`: read(const Value &).
    template<class Read>
    static qsizetype readElements(QByteArrayView text, qsizetype begin, Read &&read)
    {
        qsizetype at = skipSpace(text, begin + 1);
        if (at < text.size() && text[at] == ']')
            return at + 1;
        for (;;) {
            const Value element = startAt(text, at);
            if (!element.isValid() || (at = read(element)) < 0)
                return -1;
            if ((at = afterItem(text, at, ']')) <= 0)
                return at == 0 ? -1 : -at;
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
    // A member's key into `member` (checked here unless the text was); the position after its
    // colon, or -1.
    static qsizetype keyAt(QByteArrayView text, qsizetype at, Member &member, bool checkedText);
    // A member's key and the kind and begin of its value, in checked text; the value's begin or -1.
    static qsizetype checkedKeyAt(QByteArrayView text, qsizetype at, Member &member);
    // The kind and begin of the value at `at` (after whitespace), its end not looked for.
    static Value startAt(QByteArrayView text, qsizetype at);
    // After an item ending at `at`: the next item's begin (after the comma), or minus the end of
    // the container when `close` closes it, or 0 when anything else follows.
    static qsizetype afterItem(QByteArrayView text, qsizetype at, char close);
};
