#pragma once

#include "PersonalBudgeSingleInformation.h"

#include <QList>
#include <QStringList>

// The personal budget reply: the user's amounts by subject, all ("TOP_C"), reimbursed ("TOP_A")
// and not reimbursed ("TOP_B"). `type` picks the list: 0 all, 1 reimbursed, 2 not reimbursed.
class PersonalBudgeInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "aTopAArray:TOP_A,aTopBArray:TOP_B,aTopCArray:TOP_C")
    Q_CLASSINFO("tvx.ignore", "type")
    Q_PROPERTY(QList<PersonalBudgeSingleInformation> aTopAArray MEMBER aTopAArray)
    Q_PROPERTY(QList<PersonalBudgeSingleInformation> aTopBArray MEMBER aTopBArray)
    Q_PROPERTY(QList<PersonalBudgeSingleInformation> aTopCArray MEMBER aTopCArray)
    Q_PROPERTY(qint64 minYear MEMBER minYear)
    Q_PROPERTY(qint64 type MEMBER type)
    TVX_RECORD(PersonalBudgeInformation)
public:
    QList<PersonalBudgeSingleInformation> aTopAArray;
    QList<PersonalBudgeSingleInformation> aTopBArray;
    QList<PersonalBudgeSingleInformation> aTopCArray;
    qint64 minYear = 0;
    qint64 type = 0;

    // The list of `type`, largest amount first.
    QList<PersonalBudgeSingleInformation> sortedList() const;
    // The first five subjects whose share of the running sum is above 1 %, then "其它" with the
    // rest when that is above 1 % of the whole.
    QList<PersonalBudgeSingleInformation> uiDataArray() const;
    QList<PersonalBudgeSingleInformation> uiDataArrayAddition() const { return uiDataArray(); }
    double total() const;
    QString uiSum() const;
    QStringList dimaccountArray() const;
};
