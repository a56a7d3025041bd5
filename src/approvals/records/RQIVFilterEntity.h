#pragma once

#include "BaseEntity.h"
#include "RQDate.h"

#include <QStringList>
#include <optional>

// The approval lists' filter, shared by the to-do and done pages: a date range, organisations,
// an applicant name and a bill number. The organisation and bill type pairs change only
// through the chooser result, a copy of another filter or clearing.
class RQIVFilterEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString billNo MEMBER billNo)
    TVX_RECORD(RQIVFilterEntity)
public:
    // One chosen option of a chooser: its id, its name, and whether it is the all-item.
    struct Option
    {
        QString ID;
        QString name;
        bool isAll = false;
    };

    std::optional<RQDate> startDate;
    std::optional<RQDate> endDate;
    QString name;   // null when never typed
    QString billNo; // null when never typed

    QString deptId() const { return m_deptId; }
    QString departmentNames() const { return m_departmentNames; }
    QString billId() const { return m_billId; }
    QString billTypeNames() const { return m_billTypeNames; }

    // [ids joined by ",", names joined by "、"], the all-item left out; empty for no options.
    static QStringList stringWithData(const QList<Option> &options, qint64 type);
    // Kind 0 organisations, kind 3 bill types; nothing chosen makes the pair absent.
    void updateDataWithType(qint64 type, const QList<Option> &options);
    void updateDataWithFilterEntity(const RQIVFilterEntity &other);
    void clearData();

private:
    QString m_deptId;
    QString m_departmentNames;
    QString m_billId;
    QString m_billTypeNames;
};
