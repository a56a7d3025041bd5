#pragma once

#include "BaseCopyCodingEntity.h"
#include "BaseTripEntity.h"

#include <QList>

// The older form of a travel-standard check item; the current check sends RQCheckInfo.
class RQCheckInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString checktype MEMBER checktype)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString rankid MEMBER rankid)
    Q_PROPERTY(QString index MEMBER index)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString dimaccountcode MEMBER dimaccountcode)
    Q_PROPERTY(QString overrankflag MEMBER overrankflag)
    TVX_RECORD(RQCheckInformation)
public:
    QString checktype;
    QString code;
    QString rankid;
    QString index;
    QString type;
    QString city;
    QString amount;
    QString dimaccountcode;
    QString overrankflag;

    // One item per rank id from the node at the same position (the first node when there is none).
    static QList<RQCheckInformation> checkArrayWithTripEntityArray(const QList<const BaseTripEntity *> &nodes, const QStringList &rankIds);
    // One item for one node, with the signed-in user's rank.
    static QList<RQCheckInformation> checkArrayWithTripEntity(const BaseTripEntity &node);
};
