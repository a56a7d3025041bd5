/*
 * Holds the search values of a hotel list request as text properties, so stay dates, page number
 * and coordinates must be turned into strings before they are set. Page size and detail flag go
 * through accessors instead of plain members, which lets their reads stay fixed.
 */
#pragma once

#include "BaseEntity.h"

// Hotel list parameters in the older form: ten hotels a page and no details, whatever is stored.
class HotelRequestInformation : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString checkInDate MEMBER checkInDate)
    Q_PROPERTY(QString checkOutDate MEMBER checkOutDate)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString pageNo MEMBER pageNo)
    Q_PROPERTY(QString pageSize READ pageSizeValue WRITE setPageSize)
    Q_PROPERTY(QString showDetail READ showDetailValue WRITE setShowDetail)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString rankCode MEMBER rankCode)
    Q_PROPERTY(QString keyword MEMBER keyword)
    TVX_RECORD(HotelRequestInformation)
public:
    QString checkInDate, checkOutDate, cityCode, pageNo, longitude, latitude, price, rankCode, keyword;

    // Always "10".
    QString pageSizeValue() const { return QStringLiteral("10"); }
    // The stored text is kept apart from what the property reads: after setPageSize("50") a read
    // of pageSize still gives "10".
    void setPageSize(const QString &value) { m_pageSize = value; }
    // Always "false".
    QString showDetailValue() const { return QStringLiteral("false"); }
    void setShowDetail(const QString &value) { m_showDetail = value; }

private:
    QString m_pageSize;
    QString m_showDetail;
};
