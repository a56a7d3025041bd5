#pragma once

#include "BaseEntity.h"
#include "Cancelpolicy.h"
#include "Rateplan.h"
#include "RoomImageInfo.h"
#include "Roomrate.h"
#include "VendorList.h"

#include <QList>
#include <optional>

// One room type of a hotel with its vendors; the room selection fills in the cheapest vendor,
// its cheapest rate plan and that plan's first night.
class Roomtypeinfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString bedtype MEMBER bedtype)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString internet MEMBER internet)
    Q_PROPERTY(QString internetcode MEMBER internetcode)
    Q_PROPERTY(QString marketprice MEMBER marketprice)
    Q_PROPERTY(QString maxAddBed MEMBER maxAddBed)
    Q_PROPERTY(QString smoking MEMBER smoking)
    Q_PROPERTY(QString roomtypecode MEMBER roomtypecode)
    Q_PROPERTY(QString roomtypename MEMBER roomtypename)
    Q_PROPERTY(QList<VendorList> vendorList MEMBER vendorList)
    Q_PROPERTY(QList<RoomImageInfo> imageList MEMBER imageList)
    Q_PROPERTY(VendorList vendorListEntity MEMBER vendorListEntity)
    Q_PROPERTY(Rateplan rateplanEntity MEMBER rateplanEntity)
    Q_PROPERTY(Cancelpolicy cancelpolicyEntity MEMBER cancelpolicyEntity)
    Q_PROPERTY(Roomrate roomrateEntity MEMBER roomrateEntity)
    // What the selection found; kept in copies and archives, never sent.
    Q_CLASSINFO("tvx.ignore", "hasVendor,hasRateplan,hasRoomrate")
    Q_PROPERTY(bool hasVendor MEMBER hasVendor)
    Q_PROPERTY(bool hasRateplan MEMBER hasRateplan)
    Q_PROPERTY(bool hasRoomrate MEMBER hasRoomrate)
    TVX_RECORD(Roomtypeinfo)
public:
    QString bedtype, desc, internet, internetcode, marketprice, maxAddBed, smoking;
    QString roomtypecode;
    QString roomtypename;
    QList<VendorList> vendorList;
    QList<RoomImageInfo> imageList;
    VendorList vendorListEntity;
    Rateplan rateplanEntity;
    Cancelpolicy cancelpolicyEntity;
    Roomrate roomrateEntity;
    // Whether the selection found a vendor, a plan and a night (empty records otherwise).
    bool hasVendor = false;
    bool hasRateplan = false;
    bool hasRoomrate = false;

    // Sorts the vendors by their lowest price (missing counts as 0) and answers the first.
    std::optional<VendorList> sortedArrayUsingComparatorByVendorMinRate();
    // Cheapest vendor, its cheapest plan, the plan's first night.
    void selectCheapest();
    // A room that can be booked: a vendor, a plan and a night were found.
    bool isBookable() const { return hasVendor && hasRateplan && hasRoomrate; }
};
