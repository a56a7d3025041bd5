#pragma once

#include "BaseEntity.h"

// A chosen hotel keyword: its text, the server's kind and the kind the booking sends (100
// keyword, 101 another server kind, 102 business area, 103 a place with coordinates).
class RQSearchHotel : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString objname MEMBER objname)
    Q_PROPERTY(QString objtype MEMBER objtype)
    Q_PROPERTY(qint64 searchType MEMBER searchType)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString longitude MEMBER longitude)
    TVX_RECORD(RQSearchHotel)
public:
    QString objname;
    QString objtype;
    qint64 searchType = 0;
    QString latitude;
    QString longitude;

    // The booking's kind for a server kind: "keyword" 100, "businessarea" 102, anything else 101.
    static qint64 searchTypeWithObjtype(const QString &objtype);
};
