#pragma once

#include "BaseEntity.h"

#include <QStringList>

// A country or region of the server's nationality list; its name becomes a nationality or a
// document's issuing place, its code the matching key.
class RQNationalityEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString latter MEMBER latter)
    Q_PROPERTY(QString pinyin MEMBER pinyin)
    Q_PROPERTY(QString firstLetter MEMBER firstLetter)
    Q_PROPERTY(QStringList keywords MEMBER keywords)
    TVX_RECORD(RQNationalityEntity)
public:
    QString code;        // "CN"
    QString name;        // "中国"
    QString latter;      // initials of the pinyin, "zg"
    QString pinyin;      // "zhongguo"
    QString firstLetter; // "Z", the entry's group
    QStringList keywords; // name, pinyin, code, initials: what a search matches

    // Some entry's first letter is the letter (ignoring case); false for an empty letter or list.
    static bool containFirstLetter(const QString &letter, const QList<RQNationalityEntity> &entries);
};
