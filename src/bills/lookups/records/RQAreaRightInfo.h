#pragma once

#include "BaseEntity.h"

// Rights of a form area or field as the server sends them: three-character strings where only
// "000" means yes. The edit competence is the device's own and never comes from JSON.
class RQAreaRightInfo : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "isHaveEditCompetence")
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString areaName MEMBER areaName)
    Q_PROPERTY(QString areaCode MEMBER areaCode)
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString isShow MEMBER isShow)
    Q_PROPERTY(QString isEdit MEMBER isEdit)
    Q_PROPERTY(bool isHaveEditCompetence MEMBER isHaveEditCompetence)
    TVX_RECORD(RQAreaRightInfo)
public:
    QString ID;
    QString areaName;
    QString areaCode;
    QString area;
    QString isShow;
    QString isEdit;
    bool isHaveEditCompetence = false;

    // The one right test: yes only for "000".
    static bool boolWithString(const QString &right) { return right == QLatin1String("000"); }

    bool isShowEqual000() const { return boolWithString(isShow); }
    virtual bool isEditEqual000() const { return boolWithString(isEdit) && isHaveEditCompetence; }
};
