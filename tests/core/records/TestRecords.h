#pragma once

#include "BaseEntity.h"
#include "BaseEntityList.h"

// Small records that exercise the mapper the way feature records use it.
class TestLeafEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(bool flag MEMBER flag)
    TVX_RECORD(TestLeafEntity)
public:
    QString ID;
    QString name;
    int count = 0;
    double amount = 0;
    bool flag = false;
};

class TestParentEntity : public TestLeafEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "displayName:display_name")
    Q_CLASSINFO("tvx.jsontext", "detail")
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(TestLeafEntity child MEMBER child)
    Q_PROPERTY(QList<TestLeafEntity> children MEMBER children)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(QString detail MEMBER detail)
    TVX_RECORD(TestParentEntity)
public:
    QString displayName;
    TestLeafEntity child;
    QList<TestLeafEntity> children;
    QStringList tags;
    QString detail; // JSON text, which may arrive decoded
};

class TestLeafEntityList : public EntityList<TestLeafEntity>
{
    Q_GADGET
    TVX_RECORD(TestLeafEntityList)
};

// A record whose `data` property holds the rows of an array payload.
class TestRowsEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QList<TestLeafEntity> data MEMBER data)
    TVX_RECORD(TestRowsEntity)
public:
    QString title;
    QList<TestLeafEntity> data;
};

// One field of each number kind, each with a default that no conversion produces by accident.
class TestNumbersEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(qint64 wide MEMBER wide)
    Q_PROPERTY(quint64 unsignedWide MEMBER unsignedWide)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(short little MEMBER little)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(float ratio MEMBER ratio)
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(QString text MEMBER text)
    TVX_RECORD(TestNumbersEntity)
public:
    qint64 wide = 7;
    quint64 unsignedWide = 7;
    int count = 7;
    short little = 7;
    double amount = 7.5;
    float ratio = 7.5f;
    bool flag = true;
    QString text = QStringLiteral("default");
};

// A record whose setter maps JSON of its own class before it keeps the text it is handed.
class TestEchoEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString label READ label WRITE setLabel)
    TVX_RECORD(TestEchoEntity)
public:
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    QString innerLabel;

private:
    QString m_label;
};
