#pragma once

#include "BaseEntity.h"

#include <QJsonValue>
#include <QList>
#include <optional>

// One coming trip of the signed-in user, as the home data and "queryUserTripItemApp" list it.
// The server decides which trips appear and in which order; the list keeps that order.
class TripRemindInformation : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(QString billmainid MEMBER billmainid)
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(QString badgeString MEMBER badgeString)
    TVX_RECORD(TripRemindInformation)
public:
    // Bits of `type`, the reminder's own numbering (not the trip-node one).
    enum TypeBit : qint64 { TypeOther = 1, TypeFlight = 2, TypeHotel = 4, TypeCar = 8, TypeNode = 16 };

    QString billnumber;
    QString billmainid;
    qint64 type = 0;     // the trip's type letters as bits
    QString badgeString; // the reply never fills it

    // The bit of one type letter: "F" 2, "H" 4, "C" 8, "N" 16, anything else 1 (case-sensitive).
    static qint64 typeBitOfLetter(const QString &letter);
    // One record per element of a JSON array, in order; none when the value is not an array.
    static std::optional<QList<TripRemindInformation>> modelArrayWithJavaJsonArray(const QJsonValue &value);
};
