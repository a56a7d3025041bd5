#pragma once

#include "BaseEntity.h"

#include <QStringList>
#include <optional>

// One option of a short server list. A reply may name it by id/name, empid/username,
// value/label or id/billname.
class MultipleOptionsEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString billname READ billname WRITE setBillname)
    Q_PROPERTY(QString billType MEMBER billType)
    Q_PROPERTY(QString bills MEMBER bills)
    Q_PROPERTY(QString pId MEMBER pId)
    Q_PROPERTY(bool isAll MEMBER isAll)
    Q_PROPERTY(QString empid READ empid WRITE setEmpid)
    Q_PROPERTY(QString value READ value WRITE setValue)
    Q_PROPERTY(QString username READ username WRITE setUsername)
    Q_PROPERTY(QString label READ label WRITE setLabel)
    TVX_RECORD(MultipleOptionsEntity)
public:
    QString name;
    QString ID;
    QString billType;
    QString bills;
    QString pId;
    bool isAll = false;

    QString billname() const { return m_billname; }
    void setBillname(const QString &billname) { m_billname = billname; if (!billname.isNull()) name = billname; }
    // Other names of the id and the name; they hold nothing of their own.
    QString empid() const { return QString(); }
    void setEmpid(const QString &id) { if (!id.isNull()) ID = id; }
    QString value() const { return QString(); }
    void setValue(const QString &id) { if (!id.isNull()) ID = id; }
    QString username() const { return QString(); }
    void setUsername(const QString &text) { if (!text.isNull()) name = text; }
    QString label() const { return QString(); }
    void setLabel(const QString &text) { if (!text.isNull()) name = text; }

    static MultipleOptionsEntity dataWithName(const QString &name, const QString &id);
    // An option from [name, id]: the first element is the name, the last the id; none without
    // an array.
    static std::optional<MultipleOptionsEntity> dataWithArray(const std::optional<QStringList> &array);

private:
    QString m_billname;
};
