#pragma once

#include "BaseCopyCodingEntity.h"
#include "BaseTripEntity.h"

#include <QList>

// One item of a travel-standard check: a node, a traveller's rank and a budget department. Its
// dictionary form is what the check request carries under "rankjson".
class RQCheckInfo : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString rankid MEMBER rankid)
    Q_PROPERTY(QString deptid MEMBER deptid)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString index MEMBER index)
    Q_PROPERTY(QString overrankflag MEMBER overrankflag)
    Q_PROPERTY(QString overmemo MEMBER overmemo)
    TVX_RECORD(RQCheckInfo)
public:
    QString rankid;
    QString deptid;
    QString code;
    QString type;
    QString amount;
    QString index;
    QString overrankflag;
    QString overmemo;

    // One item per rank id, from the node at the same position (the first node when there is
    // none there), each with the department at its position.
    static QList<RQCheckInfo> checkInfosWithTripEntitys(const QList<const BaseTripEntity *> &nodes, const QStringList &rankIds,
                                                        const QStringList &budgetDeptids);
    // The same with one department for all; the signed-in user's department when it is empty.
    static QList<RQCheckInfo> checkInfosWithTripEntitys(const QList<const BaseTripEntity *> &nodes, const QStringList &rankIds,
                                                        const QString &budgetDeptid);
    // A hotel's amount, per night when the stay has two nights or more ("%lf").
    static QString hotelAmountPerNight(const BaseTripEntity &hotel);
    // The highest cabin of a "+"-joined list: "F", else "C", else "Y".
    static QString findMaxCabin(const QString &basecabin);
};
