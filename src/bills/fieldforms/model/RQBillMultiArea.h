#pragma once

#include "RQAreaCommonInfo.h"
#include "RQBillSingleArea.h"

#include <QVariantList>

// One area of a field-list bill with its rows in display order. Rows are numbered inside the
// area (the largest number plus one for a new row) and never renumbered when rows leave.
class RQBillMultiArea : public RQAreaCommonInfo
{
    Q_GADGET
    Q_PROPERTY(bool open MEMBER open)
    TVX_RECORD(RQBillMultiArea)
public:
    bool open = false;
    RQMoney totalAmount;
    // The rows' sum passed the amount cap: totalAmount then reads 0.
    bool totalOverLimit = false;

    bool isOpen() const { return open; }
    const RQBillSingleAreaList &multiAreaArray() const { return m_rows; }
    RQBillSingleAreaList &multiAreaArray() { return m_rows; }

    // One area per shown template row, in order; hidden rows are dropped.
    static QList<RQBillMultiArea> dataConversionWithSingleAreas(const RQBillSingleAreaList &rows);
    // Fills the area, holding its template row, with one row per server row.
    void defaultAreaWithDatas(const QVariantList &rows);
    void insertBillSingleArea();
    void removeBillSingleArea(const RQBillSingleAreaRef &row);
    void removeAreas(const RQBillSingleAreaList &rows);
    // Title on the first row, add button on the last, no delete button on a lone row.
    void updateAreaData();
    qint64 maxRelatedNumber() const;
    // Hidden by its right, or when its first row has no fields.
    bool isHiddenArea() const;

    // Adds up the rows' amounts, leaving out detail lines that are never shared.
    void calculateTotalAmount();
    // Writes an amount (never below zero) into the first row's amount key.
    void updateAreaAmount(RQMoney amount);
    // Sums of a travel reimbursement: what its payment area pays (allowance lines and the
    // plan's own lines) and the price-and-tax total of every line.
    RQMoney tripPlanPaymentAmount() const;
    RQMoney trilPlanReceiptAmount() const;
    void updateCardStatusDataWithInvoiceInfos(const QList<RQInvoiceInfo> &invoices);
    // {"<area code>[]": JSON text of the rows}; empty without an area code.
    QVariantMap areaDictionary() const;

    QString errorMessage() const;
    // A started row must be completed; an untouched row asks for nothing.
    void changeAreaIsNotNull();
    bool isModifyWithAreaInfos(const QVariantList &savedRows) const;

    // Run on the detail area after loading: links the loaded sharing rows by their numbers.
    void updateSingleAreaRelatedInfoWithMultiArea(const RQBillMultiArea &shareArea);
    // The detail rows a sharing row may be linked to.
    RQBillSingleAreaList areasOfCanRelated() const;
    // For a write-off area, the related bill-detail ids of this area's rows joined by ",".
    QString detailAreaDongZhiDanBillIdsWithArea(const RQAreaCommonInfo &area) const;

    // Checks across areas before a bill is submitted: the first message, or empty when the bill
    // passes. A missing area, or one of another kind, passes. Totals and row amounts are those
    // of the last calculateTotalAmount.
    static QString checkRelatedReceiptAtDetail(const RQBillMultiArea *detail, const RQBillMultiArea *rever, quint32 billClassifyType);
    static QString checkRelatedReceiptAndAreaAmountAtRever(const RQBillMultiArea *rever);
    static QString checkAvailAmountOfRelatedReceiptAndAreaAmountAtRever(const RQBillMultiArea *rever);
    static QString checkSurplusAmountOfRelatedReceiptAtDetail(const RQBillMultiArea *detail, const RQBillMultiArea *rever,
                                                              quint32 billType, quint32 billClassifyType);
    static QString checkSurplusAmountOfRelatedReceiptAtDetail(const RQBillMultiArea *detail, quint32 billType, quint32 billClassifyType);
    static QString checkTotalAmountAtPayment(const RQBillMultiArea *payment, const RQBillMultiArea *detail);
    static QString checkTotalAmountAtDetail(const RQBillMultiArea *) { return QString(); }
    static QString checkTotalAmountAtShare(const RQBillMultiArea *, const RQBillMultiArea *) { return QString(); }
    static QString checkAreaAmountAtPayment(const RQBillMultiArea *payment);
    static QString checkReceiptAmount(RQMoney amount, const RQBillMultiArea *detail);
    static QString checkInvoiceAmountWithDetail(const RQBillMultiArea *detail);

private:
    RQBillSingleAreaList m_rows;
};
