#pragma once

#include "BaseAreaEntity.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// The rows of one area code of a template bill, in display order. Fills its rows from the
// bill's DATA, links share rows to detail rows and write-off rows to payment rows, numbers its
// rows, sums them, checks them and gives the area's part of the submit body.
class RQAreasEntity
{
public:
    QList<BaseAreaRef> areas;
    // For a detail list the share template row, for a payment list the write-off template row.
    BaseAreaRef shareTemplateEntity;
    RQMoney totalCurrency;
    RQMoney totalDetailAmount;
    RQMoney totalPayableAmount;
    // The last sum passed the amount cap: the totals above then read 0 and the bill refuses to
    // be saved or sent.
    bool totalOverLimit = false;

    // From the first row (none, 0 or false for an empty list).
    BaseAreaRef firstArea() const { return areas.isEmpty() ? BaseAreaRef() : areas.first(); }
    qint64 areaType() const;
    QString areasName() const;
    QString areaCode() const;
    bool canEdit() const;

    // Copies of the rows, without share template and totals.
    RQAreasRef copyAreasEntity() const;

    // Fills a freshly built list (one template row) from the bill's DATA, linked rows included.
    void updateAreaDataWithDataDict(const QJsonObject &data);
    void updateAreaDataWithAreaDatas(const QJsonValue &rows);
    // The linked rows (share or write-off) that belong to the parent row, in order.
    QJsonArray associationAreaDatasWithSingleArea(const BaseAreaEntity &parent, const QJsonArray &rows) const;

    // Line numbers 1, 2, … and the same numbers in the linked rows.
    void updateHangBianHao();
    void updateConnno(const QString &number);

    // The list the share or write-off editor works on for the row at `row`; none for other lists.
    RQAreasRef copySharesEntityWithIndexPath(int row) const;

    void calculateTotalOriginalCurrency();
    std::optional<RQError> checkFillLength() const;
    std::optional<RQError> checkNoEmptyAndFillLength() const;
    // The shared total equals the detail amount; otherwise the message is shown and false.
    bool checkDetailAreaAndShareAreaAmount();

    QStringList allDetail_dzBillDetailIds() const;
    QString getDetailContractIds() const;
    bool isFillRihgtEntity() const;

    QJsonObject submitParameter() const;
    QJsonArray submitArrParameter() const;
    QJsonObject shareSubmitParameter() const;
};
