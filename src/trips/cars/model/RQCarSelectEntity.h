#pragma once

#include "BaseEntity.h"

// One car class offered in a city ("getCarBaseInfo"): fees in fen, the class number in `typeId`
// ("1" economy, "2" comfort, "3" luxury, "5" business).
class RQCarSelectEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString brand MEMBER brand)
    Q_PROPERTY(QString feePerKm MEMBER feePerKm)
    Q_PROPERTY(QString feePerMinute MEMBER feePerMinute)
    Q_PROPERTY(QString ksDistance MEMBER ksDistance)
    Q_PROPERTY(QString personNumber MEMBER personNumber)
    Q_PROPERTY(QString pic MEMBER pic)
    Q_PROPERTY(QString startFee MEMBER startFee)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString typeId MEMBER typeId)
    Q_PROPERTY(bool isOpen MEMBER isOpen)
    Q_CLASSINFO("tvx.ignore", "isOpen")
    TVX_RECORD(RQCarSelectEntity)
public:
    QString brand;
    QString feePerKm;
    QString feePerMinute;
    QString ksDistance;
    QString personNumber;
    QString pic;
    QString startFee;
    QString type;
    QString typeId;
    // The class's row on the fare rules screen is open.
    bool isOpen = false;

    // The class picture: the mobile service's "/dvmobile/userpic/carpng/image<typeId>.png".
    QString carTypeURL() const;
    // The fees in yuan as shown: start fee without decimals, the others with one.
    QString startFeeText() const;
    QString feePerMinuteText() const;
    QString feePerKmText() const;
    // Only these class numbers are offered; the text is compared, so "01" is none of them.
    static bool isOfferedTypeId(const QString &typeId);
};
