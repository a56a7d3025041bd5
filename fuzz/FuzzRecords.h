#pragma once

#include "BaseEntity.h"
#include "BaseEntityList.h"

#include <QDateTime>
#include <QJsonValue>
#include <QStringList>
#include <QVariantMap>

// Records with one field of every kind the mapper converts, for the reply harness.
class FuzzCityEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString code MEMBER code)
    TVX_RECORD(FuzzCityEntity)
public:
    QString ID;
    QString name;
    QString code;
};

class FuzzRowEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "displayName:display_name,remark:备注")
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(qint64 wide MEMBER wide)
    Q_PROPERTY(quint64 unsignedWide MEMBER unsignedWide)
    Q_PROPERTY(short little MEMBER little)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(float ratio MEMBER ratio)
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(QDateTime stamp MEMBER stamp)
    Q_PROPERTY(QJsonValue extra MEMBER extra)
    Q_PROPERTY(QVariantMap options MEMBER options)
    Q_PROPERTY(FuzzCityEntity city MEMBER city)
    Q_PROPERTY(QList<FuzzCityEntity> cities MEMBER cities)
    TVX_RECORD(FuzzRowEntity)
public:
    QString ID;
    QString displayName;
    QString remark;
    int count = 0;
    qint64 wide = 0;
    quint64 unsignedWide = 0;
    short little = 0;
    double amount = 0;
    float ratio = 0;
    bool flag = false;
    QStringList tags;
    QDateTime stamp;
    QJsonValue extra;
    QVariantMap options;
    FuzzCityEntity city;
    QList<FuzzCityEntity> cities;
};

class FuzzRowEntityList : public EntityList<FuzzRowEntity>
{
    Q_GADGET
    TVX_RECORD(FuzzRowEntityList)
};
