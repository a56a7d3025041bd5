#pragma once

#include "BaseEntity.h"

#include <QVariantMap>
#include <optional>

// The parameters of one page of a city's hotels. A field left null is not sent.
class MultiHotelsParametric : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString checkInDate MEMBER checkInDate)
    Q_PROPERTY(QString checkOutDate MEMBER checkOutDate)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(quint64 pageNo MEMBER pageNo)
    Q_PROPERTY(quint64 pageSize MEMBER pageSize)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString rankCode MEMBER rankCode)
    Q_PROPERTY(QString keyword MEMBER keyword)
    Q_PROPERTY(QString payment MEMBER payment)
    Q_PROPERTY(QString order MEMBER order)
    Q_PROPERTY(QString businessarea MEMBER businessarea)
    Q_PROPERTY(QString brandname MEMBER brandname)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString corpid MEMBER corpid)
    Q_PROPERTY(QString deptid MEMBER deptid)
    Q_PROPERTY(QString rankid MEMBER rankid)
    Q_PROPERTY(QString latitudemap MEMBER latitudemap)
    Q_PROPERTY(QString longitudemap MEMBER longitudemap)
    Q_PROPERTY(QString loginname MEMBER loginname)
    Q_PROPERTY(qint64 searchType MEMBER searchType)
    TVX_RECORD(MultiHotelsParametric)
public:
    QString checkInDate, checkOutDate, cityCode;
    quint64 pageNo = 1;
    quint64 pageSize = 15;
    QString longitude, latitude, price, rankCode, keyword;
    QString payment = QStringLiteral("PAYMENT_ADVANCED");
    QString order = QStringLiteral("0");
    QString businessarea, brandname, distance, corpid, deptid, rankid, latitudemap, longitudemap, loginname;
    qint64 searchType = 0;

    // Identity of the signed-in user, and a 3 km radius when a search point is known and no
    // distance was chosen.
    void completeForRequest();
    // The form fields: every field with a value (an empty text counts as a value).
    QVariantMap formParameters() const;
};
