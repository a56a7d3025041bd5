#pragma once

#include "BaseEntity.h"

// The fields a hotel has on every screen that shows it.
class HotelInformation : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString hoteladdr MEMBER hoteladdr)
    Q_PROPERTY(QString hotelname MEMBER hotelname)
    Q_PROPERTY(QString hotelnameen MEMBER hotelnameen)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString longdesc READ longdescText WRITE setLongdesc)
    Q_PROPERTY(QString minrate MEMBER minrate)
    Q_PROPERTY(QString rankName MEMBER rankName)
    Q_PROPERTY(QString rankcode MEMBER rankcode)
    Q_PROPERTY(QString supplier MEMBER supplier)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString thumbimage MEMBER thumbimage)
    Q_PROPERTY(QString hotelcode MEMBER hotelcode)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString businessarea MEMBER businessarea)
    Q_PROPERTY(QString hotelBrandName MEMBER hotelBrandName)
    Q_PROPERTY(QString hotelBrandCode MEMBER hotelBrandCode)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString distances MEMBER distances)
    Q_PROPERTY(QString hasWifi MEMBER hasWifi)
    Q_PROPERTY(QString orderbefore MEMBER orderbefore)
    TVX_RECORD(HotelInformation)
public:
    QString hoteladdr, hotelname, hotelnameen, latitude, longitude, minrate, rankName, rankcode,
        supplier, telephone, thumbimage, hotelcode, id, businessarea, hotelBrandName, hotelBrandCode, distance,
        distances, hasWifi, orderbefore;

    // The lowest price "%.2f" ("0.00" when missing).
    QString minrateText() const;
    // The description; empty for a missing text or the server's "null". Every reader, the JSON
    // mapping too, goes through it.
    QString longdescText() const;
    void setLongdesc(const QString &text) { m_longdesc = text; }
    // The telephone; empty when missing.
    QString telephoneText() const;
    // 2 for the second supplier, else 1.
    qint64 hotelSupplierType() const;
    bool isShowBookingMark() const { return orderbefore == QLatin1String("1"); }
    bool isShowWifiIcon() const { return hasWifi == QLatin1String("1"); }
    // Keeps the first two numbers of the telephone joined by "-" (area code and number).
    void handleTelephone();

private:
    QString m_longdesc;
};
