#pragma once

#include "RQAreaRightInfo.h"

// An area of a field-list form (or one of its rows) with its kind, read from the area code
// the server sends as a word or as a three-digit number.
class RQAreaCommonInfo : public RQAreaRightInfo
{
    Q_GADGET
    Q_PROPERTY(quint32 areaType MEMBER areaType)
    TVX_RECORD(RQAreaCommonInfo)
public:
    enum AreaType : quint32 {
        AreaTypeOther = 0,
        AreaTypeDetail = 1,
        AreaTypePayment = 2,
        AreaTypeRepay = 3,
        AreaTypeRever = 4,
        AreaTypeShare = 5,
        AreaTypeMain = 6,
    };

    quint32 areaType = AreaTypeOther;

    static quint32 areaTypeWithCode(const QString &code);
    void upDateAreaType() { areaType = areaTypeWithCode(areaCode); }
    bool sameAreaType(quint32 type) const { return areaType == type; }
    // The detail area never shows its name as a row title.
    bool isShowAreaName() const;
};
