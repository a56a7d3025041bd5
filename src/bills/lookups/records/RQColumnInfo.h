#pragma once

#include "BaseEntity.h"
#include "RQColumnRightData.h"

#include <QJsonArray>

class RQDefaultInfo;
class RQSearchFieldOther;

// One field of a server-defined bill form, with the lookup keys a bill screen fills before it
// opens the field's lookup and the value the user chose.
class RQColumnInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString dbColumn MEMBER dbColumn)
    Q_PROPERTY(QString fieldName MEMBER fieldName)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString showType MEMBER showType)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString dataAccessId MEMBER dataAccessId)
    Q_PROPERTY(QString dataModeId MEMBER dataModeId)
    Q_PROPERTY(QString dataTypeId MEMBER dataTypeId)
    Q_PROPERTY(QString budgetParam MEMBER budgetParam)
    Q_PROPERTY(QString budDbColumn MEMBER budDbColumn)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QString reqDeptId MEMBER reqDeptId)
    Q_PROPERTY(QString targetDim MEMBER targetDim)
    Q_PROPERTY(QString sourceDim MEMBER sourceDim)
    Q_PROPERTY(QString dimRefValue MEMBER dimRefValue)
    Q_PROPERTY(QString contractId MEMBER contractId)
    Q_PROPERTY(QString billIdsString MEMBER billIdsString)
    Q_PROPERTY(QJsonArray refChilds MEMBER refChilds)
    Q_PROPERTY(RQColumnRightData rightData MEMBER rightData)
    TVX_RECORD(RQColumnInfo)
public:
    QString dbColumn;
    QString fieldName;
    QString name;
    QString showType;
    QString billId;
    QString dataAccessId;
    QString dataModeId;
    QString dataTypeId;
    QString budgetParam;
    QString budDbColumn;
    QString reqUserId;
    QString reqDeptId;
    QString targetDim;
    QString sourceDim;
    QString dimRefValue;
    QString contractId;
    QString billIdsString;
    QJsonArray refChilds;
    RQColumnRightData rightData;

    // The value as id and name joined by "@"; the name alone without an id.
    QString nameAndIDString() const;
    // Stores a chosen lookup value or implied value as the field's value.
    void upDateRightDataWithObj(const RQSearchFieldOther &value);
    void upDateRightDataWithObj(const RQDefaultInfo &value);
    // A text value; separated, "@#" reads as "@" and the text splits into id and name.
    void upDateRightDataWithText(const QString &text, bool isSeparated);
};
