#include "RQContactSections.h"

#include "HanziFirstLetter.h"

namespace {

// The first character of a name as a code point (0 for an empty name).
char32_t firstCodePoint(const QString &name)
{
    if (name.isEmpty())
        return 0;
    const QChar first = name.at(0);
    if (first.isHighSurrogate() && name.size() > 1 && name.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, name.at(1));
    return first.unicode();
}

// How many bytes the character takes in UTF-8, the measure the sections go by.
int utf8Length(char32_t code)
{
    if (code < 0x80)
        return 1;
    if (code < 0x800)
        return 2;
    return code < 0x10000 ? 3 : 4;
}

} // namespace

QString RQContactSections::letterOfName(const QString &name)
{
    if (name.isEmpty())
        return QString(kOtherLetter);
    const char32_t code = firstCodePoint(name);
    switch (utf8Length(code)) {
    case 1: {
        const QChar upper = QChar(char16_t(code)).toUpper();
        if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
            return QString(upper);
        // Digits go under "#"; punctuation and symbols under nothing.
        return upper.isDigit() ? QString(kOtherLetter) : QString();
    }
    case 2:
        // An accented letter has no section letter of its own.
        return QString(kOtherLetter);
    default: {
        const char letter = code <= 0xFFFF ? hanziFirstLetter(char16_t(code)) : '#';
        if (letter >= 'a' && letter <= 'z')
            return QString(QChar(letter - 'a' + 'A'));
        return QString();
    }
    }
}

bool RQContactSections::isUnnamed(const QString &name)
{
    return name.isEmpty() || utf8Length(firstCodePoint(name)) == 2;
}

QList<RQContactSections::Section> RQContactSections::sectionsOfPeople(const QList<RQContactModel> &people)
{
    QList<Section> sections;
    QList<QString> letters;
    letters.reserve(people.size());
    for (const RQContactModel &person : people)
        letters.append(letterOfName(person.name));
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter(QChar::fromLatin1(c));
        Section section{letter, {}};
        for (qsizetype i = 0; i < people.size(); ++i) {
            if (letters.at(i) == letter)
                section.people.append(people.at(i));
        }
        if (!section.people.isEmpty())
            sections.append(section);
    }
    // A name starting with a digit keeps its name; one with no name or a first character that
    // files under no letter reads "无", and is listed only with a number to hand back.
    Section other{QString(kOtherLetter), {}};
    for (qsizetype i = 0; i < people.size(); ++i) {
        if (letters.at(i) != QLatin1String(kOtherLetter))
            continue;
        RQContactModel person = people.at(i);
        if (isUnnamed(person.name)) {
            if (person.telArray.isEmpty())
                continue;
            person.name = QStringLiteral("无");
        }
        other.people.append(person);
    }
    if (!other.people.isEmpty())
        sections.append(other);
    return sections;
}
