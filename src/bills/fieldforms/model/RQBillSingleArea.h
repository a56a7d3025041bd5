#pragma once

#include "RQAreaCommonInfo.h"
#include "RQColumnInfo.h"
#include "RQInvoiceInfo.h"
#include "RQMoney.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class RQBillSingleArea;
class RQSearchFieldOther;
using RQColumnInfoRef = std::shared_ptr<RQColumnInfo>;
using RQBillSingleAreaRef = std::shared_ptr<RQBillSingleArea>;
using RQBillSingleAreaList = QList<RQBillSingleAreaRef>;

// One row of a field-list form area: its fields in display order (shared with the form that
// made them) and the raw values by column key. Rows are held by shared pointers; the links
// between a sharing row and a detail row are weak both ways, so a removed row never leaves a
// dangling partner behind.
class RQBillSingleArea : public RQAreaCommonInfo, public std::enable_shared_from_this<RQBillSingleArea>
{
    Q_GADGET
    Q_PROPERTY(bool canModify MEMBER canModify)
    Q_PROPERTY(bool canAddArea MEMBER canAddArea)
    Q_PROPERTY(bool canDeleteArea MEMBER canDeleteArea)
    Q_PROPERTY(QVariantMap info MEMBER info)
    Q_PROPERTY(bool isChaiLvBaoXiao MEMBER isChaiLvBaoXiao)
    Q_PROPERTY(qint64 number MEMBER number)
    Q_PROPERTY(qint64 relatedNumber MEMBER relatedNumber)
    Q_PROPERTY(bool isContainInvoice MEMBER isContainInvoice)
    Q_PROPERTY(bool hiddenInvoiceInfo MEMBER hiddenInvoiceInfo)
    Q_PROPERTY(quint32 invoiceType MEMBER invoiceType)
    Q_PROPERTY(QString taxRate MEMBER taxRate)
    Q_PROPERTY(bool canDeductible MEMBER canDeductible)
    TVX_RECORD(RQBillSingleArea)
public:
    using Block = std::function<void()>;
    // Order kinds "P", "H" and "C": such detail lines are never linked to sharing rows.
    static constexpr quint32 typeOfCannotRelated = 11;

    bool canModify = true;
    bool canAddArea = true;
    bool canDeleteArea = false;
    QVariantMap info;
    RQMoney amount;
    bool isChaiLvBaoXiao = false;
    qint64 number = 0;
    qint64 relatedNumber = 1;
    bool isContainInvoice = false;
    bool hiddenInvoiceInfo = true;
    quint32 invoiceType = 0;
    QString taxRate;
    bool canDeductible = false;

    static RQBillSingleAreaRef create();
    // A row of the area the rights record or field names, numbered 1.
    static RQBillSingleAreaRef initWithInfo(const RQAreaRightInfo &info);
    static RQBillSingleAreaRef initWithColumnInfos(const QList<RQColumnInfoRef> &columnInfos);
    // A row from its JSON form: the elements under "areaArray" become its fields.
    static RQBillSingleAreaRef areaWithJsonDictionary(const QJsonObject &object);
    // A new row for the same area: a sharing row starts empty, any other row with copies of
    // these fields and values. Number, links and name stay behind.
    RQBillSingleAreaRef copyArea() const;
    // The same row as a value: every property as it stands (number, name, values, invoice state)
    // and a copy of each field, so edits of the copy never reach this row. Links stay behind.
    RQBillSingleAreaRef copyRecord() const;

    // Fields.
    const QList<RQColumnInfoRef> &areaArray() const { return m_areaArray; }
    RQColumnInfoRef columnInfoAtIndex(qsizetype index) const { return m_areaArray.value(index); }
    void addShowColumnInfo(const RQColumnInfoRef &columnInfo);
    void addColumnInfosFromArray(const QList<RQColumnInfoRef> &columnInfos);
    void insertColumnInfo(const RQColumnInfoRef &columnInfo, qsizetype index);
    void removeColumnInfosWithKeys(const QStringList &keys);
    QList<RQColumnInfoRef> searchColumnInfosWithKeys(const QStringList &keys) const;
    RQColumnInfoRef searchColumnInfoWithKey(const QString &key) const;
    QString descriptionForKey(const QString &key) const;
    // The ten invoice column keys of a detail row.
    static const QStringList &localInvoiceFields();

    // Values. A typed text goes to the field and to info; a lookup choice to the field only,
    // after the fields depending on it are cleared; a dictionary clears the dependants of the
    // fields it names and is then merged.
    void updateAreaDataWithInfo(RQColumnInfo &columnInfo, const QString &text);
    void updateAreaDataWithInfo(RQColumnInfo &columnInfo, const RQSearchFieldOther &value);
    void updateAreaDataWithInfo(const QVariantMap &values);
    void updateTripDetailAreaWithInfo(RQColumnInfo &columnInfo, const RQSearchFieldOther &value);
    void upDateColumnInfosWithDictionary(const QVariantMap &values);
    void upDateColumnInfosAndNoSaveWithDictionary(const QVariantMap &values);
    void updateAreaDefautValue();
    // Applies loaded values of a detail row with the amount rules held off.
    void updateSingleAreaServerData();
    bool isFillInfo() const;

    // Dependent fields and lookup parameters.
    void clearSingleAreaColumnInfosDataWithInfo(const RQColumnInfo &columnInfo);
    void clearAreasColumnInfosDataWithInfo(const RQColumnInfo &columnInfo);
    void updateParameterAtColumnInfo(RQColumnInfo &columnInfo) const;
    void updateAreasParameterAtColumnInfo(RQColumnInfo &columnInfo) const;
    void upDateBudDbColumnWithInfo(RQColumnInfo &columnInfo) const;
    bool updateSingleAreaSourceDimWithInfo(RQColumnInfo &columnInfo) const;

    // Rights, checks and display.
    void updateAreaCompetenceWithAreaRightInfo(const QList<RQAreaRightInfo> &rights);
    QString errorMessage() const;
    bool isPushViewControllerWithIndexPath(qsizetype row) const;
    void changeContractIsNotNull();
    void updateAreaContractFlag();
    void updateAreaContractFlagWithFillData(const QVariantMap &unused);
    void alterPaymentRowShowType();
    // Order kind from "detail_orderType": "Z" 4, "P" 1, "H" 2, "C" 8, "Y" 16, else 0.
    quint32 detailAreaType() const;
    QString detailTypeName() const { return descriptionForKey(QStringLiteral("detail_detailtype")); }
    bool canBeRelated() const { return (detailAreaType() & typeOfCannotRelated) == 0; }

    // Amount and encoding.
    // The amount key of the row's area kind; empty for other areas.
    QString areaAmountKey() const;
    void updateSingleAreaAmount();
    // The area code followed by "_no"; empty without an area code.
    QString relatedAreaNumberKey() const;
    // The row as sent: its values, its fields' entries, its number and its link.
    QVariantMap submitDictionary() const;
    // A text read by its leading number, in cents; nothing numeric reads as zero.
    static RQMoney leadingAmount(const QString &text);

    // Amounts and invoice state of a detail row. The rule runs for the amount, amount without
    // tax, tax, rate and deductible keys while the row may be modified; every amount it writes
    // is raised to zero and rounded half away from zero to two places.
    void autofillAmountWithAmount(const QString &amountText, const QString &dbColumn,
                                  const QVariantMap &updateData = {}, const Block &block = {});
    void autofillAmountWithInfo(const RQColumnInfo &columnInfo, const Block &block = {});
    // The price-and-tax total when above zero, else the line amount.
    RQMoney tripPlanAmount() const;
    // "(最多 …)" beside the amount of a travel line drawn from a plan; empty otherwise.
    QString amountAvailableWithInfo(const RQColumnInfo &columnInfo) const;
    void setInvoiceType(quint32 type);
    void setHiddenInvoiceInfo(bool hidden);
    void setTaxRate(const QString &rate);
    void setCanDeductible(bool deductible);
    void updateAreaDataWithLocalInfo(const RQColumnInfo &columnInfo);
    void upDateInvoiceInfo();
    void updateAreaInvoiceDeductibleData();
    void updateCardStatusDataWithInvoiceInfos(const QList<RQInvoiceInfo> &invoices);
    const std::optional<RQInvoiceInfo> &cardInfo() const { return m_cardInfo; }
    bool isShowCertifcation() const;
    bool isShowDetailButton() const { return invoiceType == 1; }
    void clearInvoiceData() {}
    // Fills the invoice fields from a scanned VAT-invoice QR text and lets the amounts follow
    // from the row's rate; false, with the message shown, when the text cannot be read.
    bool autofillScanningResult(const QString &scanned, const Block &block = {});

    // Links between sharing rows and detail rows.
    RQBillSingleAreaList relatedAreas() const;
    bool isRelatedToArea(const RQBillSingleArea *area) const;
    void addRelatedArea(const RQBillSingleAreaRef &area) { addRelatedArea(area, Block()); }
    void addRelatedArea(const RQBillSingleAreaRef &area, const Block &block);
    void updateDetailsEntryWithRelatedArea(const RQBillSingleArea *area);
    void handleRelatedArea(const RQBillSingleArea &area);
    void deleteRelatedArea();
    // Nothing when the sum passes the amount cap.
    std::optional<RQMoney> relatedAreaTotalAmount() const;
    void updateRelatedAreasWithDictionary(const QVariantMap &values);

private:
    // Copies of a row share no links.
    struct Links
    {
        QList<std::weak_ptr<RQBillSingleArea>> rows;
        Links() = default;
        Links(const Links &) {}
        Links &operator=(const Links &)
        {
            rows.clear();
            return *this;
        }
    };

    void removeRelatedArea(const RQBillSingleArea *area);
    void storeColumnValue(RQColumnInfo &columnInfo, const QVariant &value);

    QList<RQColumnInfoRef> m_areaArray;
    Links m_links;
    std::optional<RQInvoiceInfo> m_cardInfo;
};

