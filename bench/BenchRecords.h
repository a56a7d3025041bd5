/*
 * Gives the benchmarks record types to work on: a bill row that holds a city record by value, and
 * a list type over such rows. The fields are exposed to Qt's meta-object system through MEMBER
 * properties, so a field added without its Q_PROPERTY stays invisible to code that walks the
 * properties.
 */
#pragma once

#include "BaseEntity.h"
#include "BaseEntityList.h"

// A record shaped like a typical reply row: texts, numbers, a flag and a nested record.
class BenchCityEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString code MEMBER code)
    TVX_RECORD(BenchCityEntity)
public:
    QString ID;
    QString name;
    QString code;
};

class BenchBillEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(QString billname MEMBER billname)
    Q_PROPERTY(QString empname MEMBER empname)
    Q_PROPERTY(QString deptname MEMBER deptname)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(int billtype MEMBER billtype)
    Q_PROPERTY(bool urgent MEMBER urgent)
    Q_PROPERTY(BenchCityEntity city MEMBER city)
    TVX_RECORD(BenchBillEntity)
public:
    QString ID;
    QString billnumber;
    QString billname;
    QString empname;
    QString deptname;
    QString createtime;
    // Numbers and the flag need initialisers, since a default-constructed record would otherwise
    // hold indeterminate values; QString members start out null by themselves.
    double amount = 0;
    int billtype = 0;
    bool urgent = false;
    BenchCityEntity city;
};

class BenchBillEntityList : public EntityList<BenchBillEntity>
{
    Q_GADGET
    TVX_RECORD(BenchBillEntityList)
};
