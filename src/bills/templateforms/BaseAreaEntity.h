#pragma once

#include "BaseEntity.h"
#include "RQColumnEntity.h"
#include "RQMoney.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>

class BaseAreaEntity;
class RQAreasEntity;
using BaseAreaRef = std::shared_ptr<BaseAreaEntity>;
using RQAreasRef = std::shared_ptr<RQAreasEntity>;

// One row of a template bill area: the area's attributes from the template and its columns
// with their values. Rows are shared objects changed in place by lookups, typing and the amount
// rules; detail and payment rows add their linked rows in subclasses.
class BaseAreaEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "areaCode:AREA_CODE,areaName:AREA_NAME,isShow:AREA_ISSHOW,isEdit:AREA_ISEDIT,"
                              "isMore:AREA_ISMORE,columns:AREA_COLUMNS")
    Q_PROPERTY(QString areaCode MEMBER areaCode)
    Q_PROPERTY(QString areaName MEMBER areaName)
    Q_PROPERTY(bool isShow MEMBER isShow)
    Q_PROPERTY(bool isEdit MEMBER isEdit)
    Q_PROPERTY(bool isMore MEMBER isMore)
    Q_PROPERTY(QString order MEMBER order)
    Q_PROPERTY(QList<RQColumnEntity> columns MEMBER columns)
    TVX_RECORD(BaseAreaEntity)
public:
    enum AreaType : qint64 {
        AreaPlain = 0,
        // No area code gives this type; the manager's remark row is looked for under it.
        AreaRemark = 1,
        AreaDetail = 2,
        AreaPayment = 3,
        AreaRepay = 4,
        AreaRever = 5,
        AreaShare = 6,
        AreaVoice = 7,
        AreaMain = 8,
        AreaLend = 9,
        AreaBudget = 10,
        AreaFile = 11,
        AreaStandard = 12,
        AreaVoucher = 13,
    };

    QString areaCode;
    QString areaName;
    bool isShow = true;
    bool isEdit = false;
    bool isMore = false;
    QString order;
    QList<RQColumnEntity> columns;
    // The area type, always the one areaCode names: no copy of it can fall behind the code.
    qint64 type() const { return typeForAreaCode(areaCode); }

    // An area record from one element of the reply's TEMPLATE: columns take their defaults and
    // display kinds, the type follows the code.
    static BaseAreaEntity fromJson(const QJsonObject &object);
    static qint64 typeForAreaCode(const QString &code);
    void setAreaCode(const QString &code);
    bool canEdit() const { return isEdit; }

    // A new row of the same class: columns copied with their values, an empty operation column
    // given its default caption. Subclasses say what happens to their linked rows.
    virtual BaseAreaRef copyAreaEntity() const;
    BaseAreaRef copyBaseAreaEntity() const { return copyAreaEntity(); }
    // Every column back to its default, except the link, operation and line-number columns.
    virtual void clearData();
    // A row just added: its operation column and its "<area>_id" columns take their default caption.
    void updateOperationToAdd();
    void updateOperationDefaultData();

    RQColumnEntity *findColumnWithKey(const QString &code);
    const RQColumnEntity *findColumnWithKey(const QString &code) const;
    // The first column, in column order, whose code is one of the codes (at most one).
    QList<RQColumnEntity *> findColumnsWithKeys(const QStringList &codes);
    RQRightEntity *rightEntityWithKey(const QString &code);
    QString labelOf(const QString &code) const;
    // Writes the label of a column the row has; nothing otherwise.
    void setLabel(const QString &code, const QString &label);

    QString operationKey() const { return QStringLiteral("%1_%2").arg(areaCode, QStringLiteral("operation")); }
    QString hangBianHaoKey() const { return areaCode + QStringLiteral("_no"); }
    QString keyOriginalCurrency() const;
    virtual QString associationCol_Code() const { return QString(); }
    RQColumnEntity *operationEntity() { return findColumnWithKey(operationKey()); }
    RQColumnEntity *originalCurrency() { return findColumnWithKey(keyOriginalCurrency()); }
    // The line number: the label of the line-number column.
    QString current_area_no() const { return labelOf(hangBianHaoKey()); }

    // The shown columns, in order.
    QList<RQColumnEntity *> displayColumns();

    // The row's amount: a budget row sums its "_amount" columns, others read their amount column.
    // 0 when the sum passes the amount cap; checkedAmount() then gives nothing.
    RQMoney amount() const;
    std::optional<RQMoney> checkedAmount() const;
    // Whether an amount that follows from this row's typed amounts (its sum, tax plus amount,
    // payable less written off) would pass the amount cap.
    bool amountOverLimit() const;
    // The source line this row draws on or writes off, and what is still open on it; none when
    // the row has no such column.
    virtual std::optional<QString> dzBillDetailId() const;
    virtual std::optional<QString> surplusAmount() const;
    bool isFillRihgtEntity() const;

    // Fills the values from one row of the bill's DATA.
    virtual void updateColumnRightDataWithDict(const QJsonValue &row);
    // Takes the record picked in a column's lookup.
    void updateAreaDataWithColumn(const RQColumnEntity &column, const QJsonObject &picked);
    void updateAreaDataWithTableColumn(const RQColumnEntity &column, const QJsonObject &picked);
    void updateAreaDataWithSelectColumn(const RQColumnEntity &column, const QJsonObject &picked);
    // Links invoices to the invoice column: the amounts summed into the row's amount. False, with
    // nothing changed, when their sum passes the amount cap.
    bool updateInvoiceDataWithColumn(const QString &columnCode, const QJsonArray &invoices);
    // Recomputes the amounts that follow from a typed amount column; the block runs when the
    // row's rule says so.
    void automaticCalculationAmountWithColumn(const QString &columnCode, const std::function<void()> &block = {});

    std::optional<RQError> checkFillLength() const;
    std::optional<RQError> checkNoEmptyAndFillLength() const;

    // This row's layer of a lookup's parameters (COL_PARAMETER_REF codes this row has).
    QJsonObject parameterAtColumnEntity(const RQColumnEntity &column, bool withAllKeys = false) const;
    // The row's submit dictionary.
    virtual QJsonObject submitParameter() const;

    // The two areas of the invoice editor from the server's invoice template (dictionaries with
    // area, col_code, col_name, isShow, maxlength, isEdit, isRequer, col_type).
    static QList<BaseAreaRef> invoiceTemplateWith(const QJsonArray &invoiceTemplate);
    static BaseAreaRef invoiceMainArea(const QJsonArray &invoiceTemplate);
    static BaseAreaRef invoiceDetailArea(const QJsonArray &invoiceTemplate);

    // Money in a column's label: 0 for an empty or non-numeric text.
    static RQMoney moneyOf(const QString &label);

protected:
    void writeDetailAmountsFromNoTax(const RQMoney &noTax, bool writeTax);
};
