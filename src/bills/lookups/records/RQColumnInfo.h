#pragma once

#include "RQColumnRightInfo.h"
#include "RQRightData.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <QVariantMap>

class RQDefaultInfo;
class RQSearchFieldOther;

// One field of a server-defined bill form: its rights, how it is shown and checked, the lookup
// keys a bill screen fills before it opens the field's lookup, and the value the user chose.
// Display kind, length limit, placeholder and the local marks are the device's own and stay
// out of the JSON form (which the contract lookup sends whole).
class RQColumnInfo : public RQColumnRightInfo
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "billShowType,fillContentLength,placeholder,hidden,isLocal")
    Q_PROPERTY(QString dbColumn MEMBER dbColumn)
    Q_PROPERTY(QString fieldName MEMBER fieldName)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString showType MEMBER showType)
    Q_PROPERTY(quint32 billShowType MEMBER billShowType)
    Q_PROPERTY(double fillContentLength MEMBER fillContentLength)
    Q_PROPERTY(QString placeholder MEMBER placeholder)
    Q_PROPERTY(bool hidden MEMBER hidden)
    Q_PROPERTY(bool isLocal MEMBER isLocal)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString dataAccessId MEMBER dataAccessId)
    Q_PROPERTY(QString dataModeId MEMBER dataModeId)
    Q_PROPERTY(QString dataTypeId MEMBER dataTypeId)
    Q_PROPERTY(QString dataType MEMBER dataType)
    Q_PROPERTY(QString dataUrl MEMBER dataUrl)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString enable MEMBER enable)
    Q_PROPERTY(QString budgetParam MEMBER budgetParam)
    Q_PROPERTY(QString budDbColumn MEMBER budDbColumn)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QString reqDeptId MEMBER reqDeptId)
    Q_PROPERTY(QString targetDim MEMBER targetDim)
    Q_PROPERTY(QString sourceDim MEMBER sourceDim)
    Q_PROPERTY(QString dimRefValue MEMBER dimRefValue)
    Q_PROPERTY(QString contractId MEMBER contractId)
    Q_PROPERTY(QString billIdsString MEMBER billIdsString)
    Q_PROPERTY(QString isDeductible MEMBER isDeductible)
    Q_PROPERTY(QString defalutValue MEMBER defalutValue)
    Q_PROPERTY(QString defalutValueName MEMBER defalutValueName)
    Q_PROPERTY(QJsonValue refChilds MEMBER refChilds)
    Q_PROPERTY(QJsonArray refParents MEMBER refParents)
    Q_PROPERTY(RQRightData rightData MEMBER rightData)
    TVX_RECORD(RQColumnInfo)
public:
    // Display kinds of a field (and, from 5 on, of the extra lines of an area row).
    enum ShowType : quint32 {
        ShowTypeText = 0,
        ShowTypeSelected = 1,
        ShowTypeAmount = 2,
        ShowTypeLongText = 3,
        ShowTypeDate = 4,
        ShowTypeRowHead = 5,
        ShowTypeInvoiceSwitch = 6,
        ShowTypeReadOnly = 7,
        ShowTypeCertification = 8,
    };

    QString dbColumn;
    QString fieldName;
    QString name;
    QString showType;
    quint32 billShowType = ShowTypeText;
    double fillContentLength = 100;
    QString placeholder;
    bool hidden = false;
    bool isLocal = false;
    QString billId;
    QString dataAccessId;
    QString dataModeId;
    QString dataTypeId;
    QString dataType;
    QString dataUrl;
    QString createTime;
    QString remark;
    QString corpId;
    QString enable;
    QString budgetParam;
    QString budDbColumn;
    QString reqUserId;
    QString reqDeptId;
    QString targetDim;
    QString sourceDim;
    QString dimRefValue;
    QString contractId;
    QString billIdsString;
    QString isDeductible;
    QString defalutValue;
    QString defalutValueName;
    // The fields a choice here fills; undefined when the server sent no "refChilds" at all,
    // which a lookup's default values then leave alone (an empty list still takes them).
    QJsonValue refChilds = QJsonValue(QJsonValue::Undefined);
    QJsonArray refParents;
    RQRightData rightData;

    // A field made on the device: area "004", every right "000".
    static RQColumnInfo infoWithDbColumn(const QString &dbColumn, const QString &fieldName, quint32 showType);

    // The first bill id stays; later ones are ignored.
    void setBillId(const QString &id);
    bool enableIsEqual000() const { return boolWithString(enable); }

    // Takes the rights of an entry that names this field in this field's area.
    bool upDateInfoWithRightInfo(const RQColumnRightInfo &right);
    void updateShowTypeWithIsServerData(bool isServerData);
    void updateFillContentLength();
    void updatePlaceholder();

    // Storing a value. A separated text reads "@#" as "@" and splits into id and name (a text
    // without "@" keeps the old id); otherwise the text is the name without id.
    void upDateRightDataWithObj(const QString &text, bool isSeparated = false);
    // First element the id (two or more elements), last the name.
    void upDateRightDataWithObj(const QStringList &parts, bool isSeparated = false);
    void upDateRightDataWithObj(const RQSearchFieldOther &value);
    void upDateRightDataWithObj(const RQDefaultInfo &value);
    void clearRightData() { rightData = RQRightData(); }
    void updateDefautValue();
    // Reads the value's deductible flag from a saved row ("<column>_deduflag").
    void updateDeductibleWithData(const QVariantMap &data);
    bool isExitRightData() const { return !rightData.name.isEmpty(); }
    bool isUseDeductible() const { return boolWithString(isDeductible); }
    bool isSameContentWithDataString(const QString &text) const;

    // The text shown; empty when there is no value.
    QString showContent() const;
    // The value as sent: id and name joined by "@", the name alone without an id.
    QString nameAndIDString() const;
    // The entries this field adds to a saved row.
    QVariantMap submitDictionary() const;
    // The message of a missing required value, or empty.
    QString checkContent() const;
    // The message of a value that breaks its length rule, or empty.
    QString fillContentExceed() const;

    bool isShowDecimalPad() const { return isOriginalCurrencySum() || isOtherAmount(); }
    bool isOriginalCurrencySum() const;
    bool isOtherAmount() const;
    // The older key under which field rights may still name an invoice field.
    QString invoiceKeyChange() const;
    bool isFilterInvoiceInfo() const;

    // The column keys of the dependent (child) and parent fields.
    QStringList childColumns() const;
    bool hasRefChilds() const { return !refChilds.isUndefined() && !refChilds.isNull(); }
    QStringList parentColumns() const;
};
