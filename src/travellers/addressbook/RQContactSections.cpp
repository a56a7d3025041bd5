#include "RQContactSections.h"

#include "HanziFirstLetter.h"

QString RQContactSections::letterOfName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("#");
    const QChar first = name.at(0);
    const char16_t code = first.unicode();
    if (code < 0x80) {
        const QChar upper = first.toUpper();
        return upper >= QLatin1Char('A') && upper <= QLatin1Char('Z') ? QString(upper) : QStringLiteral("#");
    }
    const char letter = hanziFirstLetter(code);
    if (letter >= 'a' && letter <= 'z')
        return QString(QChar(letter - 'a' + 'A'));
    return QStringLiteral("#");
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
    // Everyone else keeps their own name under "#"; a person with neither name nor number has
    // nothing to hand back and is left out.
    Section other{QStringLiteral("#"), {}};
    for (qsizetype i = 0; i < people.size(); ++i) {
        const RQContactModel &person = people.at(i);
        if (letters.at(i) != QLatin1String("#"))
            continue;
        if (person.name.isEmpty() && person.telArray.isEmpty())
            continue;
        other.people.append(person);
    }
    if (!other.people.isEmpty())
        sections.append(other);
    return sections;
}
