#pragma once

#include "RQContactModel.h"

#include <QList>
#include <QString>

// The address book's people in alphabetical sections: A to Z by the first letter of the name
// (the pinyin initial of a Chinese character), then "#" for everyone else.
class RQContactSections
{
public:
    struct Section
    {
        QString letter;
        QList<RQContactModel> people;
    };

    static QList<Section> sectionsOfPeople(const QList<RQContactModel> &people);
    // The section letter of a name: "A" to "Z", or "#" (also for a name that joins no letter).
    static QString letterOfName(const QString &name);
};
