#pragma once

#include "BaseEntity.h"

#include <QJsonObject>
#include <QStringList>

// Booking kinds of the city lists (the bits of a supplementary item's own kind may be added to
// 16: 16 + 2 a hotel item, 16 + 8 a train item) and their regions.
enum RQCityType : quint64 {
    RQCityTypeFlight = 1,
    RQCityTypeHotel = 2,
    RQCityTypeCar = 4,
    RQCityTypeTrain = 8,
    RQCityTypeBudan = 16,
};
enum RQCityStyle : quint64 {
    RQCityStyleChinaIn = 4,
    RQCityStyleChinaOut = 8, // international, Hong Kong, Macao and Taiwan included
};

// One city of a city list: what a city choice hands to the booking screens.
class RQCityEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "firstLetter,keywords")
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString latter MEMBER latter)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString fullname MEMBER fullname)
    Q_PROPERTY(QString pinyin MEMBER pinyin)
    Q_PROPERTY(QString english MEMBER english)
    Q_PROPERTY(bool isHot MEMBER isHot)
    Q_PROPERTY(quint64 level MEMBER level)
    Q_PROPERTY(bool isChinaOut MEMBER isChinaOut)
    Q_PROPERTY(QString firstLetter MEMBER firstLetter)
    Q_PROPERTY(QStringList keywords MEMBER keywords)
    TVX_RECORD(RQCityEntity)
public:
    QString key;        // city code the booking requests send
    QString ID;
    QString latter;     // first letters of the name's syllables (北京: bj)
    QString name;
    QString fullname;
    QString pinyin;     // without separators
    QString english;
    bool isHot = false;
    quint64 level = 2;
    bool isChinaOut = false;
    QString firstLetter; // upper-case first letter of pinyin, the city's group; never stored
    QStringList keywords; // what the picker's search matches; never stored

    // The keywords lower-cased, without accents and joined by line breaks, made with them: what
    // a plain search text is looked for in. Empty until the keywords are made.
    QString searchText;

    // The stored form: the seven texts (empty when unset), the two flags and the level.
    QJsonObject storedDictionary() const;
    static RQCityEntity cityWithStoredDictionary(const QJsonObject &dictionary);

    // Whether some city's first letter equals the letter, ignoring case; NO for an empty letter.
    static bool containFirstLetter(const QString &letter, const QList<RQCityEntity> &cities);

    // The city a booking screen starts with (see RQCityListManager); none when it is not listed.
    static std::optional<RQCityEntity> defaultCityEntityWithCityType(quint64 cityType, quint64 cityStyle,
                                                                     bool isFromCity);
};
