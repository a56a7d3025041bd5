#pragma once

#include "RQContactModel.h"

#include <QList>
#include <QString>

// The address book's people in alphabetical sections: A to Z by the first letter of the name
// (the pinyin initial of a Chinese character), then "#" for names that start with a digit and
// for people without a usable name who have a number. Names starting with punctuation or a
// symbol, and Chinese characters without a pinyin initial, are in no section.
class RQContactSections
{
public:
    static constexpr char kOtherLetter[] = "#";

    struct Section
    {
        QString letter;
        QList<RQContactModel> people;
    };

    static QList<Section> sectionsOfPeople(const QList<RQContactModel> &people);
    // The section letter of a name: "A" to "Z", "#", or empty for no section. A name of "#"
    // without a digit first (none, or a two-byte first character such as an accented letter)
    // is listed only with a number, and then as "无".
    static QString letterOfName(const QString &name);
    // No name, or one whose first character is two bytes long in UTF-8.
    static bool isUnnamed(const QString &name);
};
