#pragma once

#include "BaseAreaEntity.h"
#include "BaseEntity.h"
#include "RQDefaultEntity.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The template reply of one bill: its areas of columns, its data, its buttons, its check rule
// names and its files. The whole reply stays in receiptInfo, because the submit body echoes it.
class RQReceiptEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QList<BaseAreaEntity> TEMPLATE MEMBER TEMPLATE)
    Q_PROPERTY(QJsonObject DATA MEMBER DATA)
    Q_PROPERTY(QString BILLNAME MEMBER BILLNAME)
    Q_PROPERTY(QString BILLS MEMBER BILLS)
    Q_PROPERTY(QString BILLCLASSIFY MEMBER BILLCLASSIFY)
    Q_PROPERTY(QString BILL_VERSION MEMBER BILL_VERSION)
    Q_PROPERTY(quint64 BILLTYPE MEMBER BILLTYPE)
    Q_PROPERTY(bool BOOLBUDGET_CHECK MEMBER BOOLBUDGET_CHECK)
    Q_PROPERTY(bool BUDGET_OCCUPY MEMBER BUDGET_OCCUPY)
    Q_PROPERTY(QStringList CHECK_SETTING MEMBER CHECK_SETTING)
    Q_PROPERTY(QJsonArray FYMAPPINGSUBJECTLIST MEMBER FYMAPPINGSUBJECTLIST)
    Q_PROPERTY(QList<RQDefaultEntity> BUTTON MEMBER BUTTON)
    Q_PROPERTY(QJsonArray FILE MEMBER FILE)
    TVX_RECORD(RQReceiptEntity)
public:
    QList<BaseAreaEntity> TEMPLATE;
    QJsonObject DATA;
    QString BILLNAME;
    QString BILLS;
    QString BILLCLASSIFY;
    QString BILL_VERSION;
    quint64 BILLTYPE = 0;
    bool BOOLBUDGET_CHECK = false;
    bool BUDGET_OCCUPY = false;
    QStringList CHECK_SETTING;
    QJsonArray FYMAPPINGSUBJECTLIST;
    QList<RQDefaultEntity> BUTTON;
    QJsonArray FILE;
    // The reply's rspData as received.
    QJsonObject receiptInfo;

    // The record of a reply's rspData; areas and columns are ready for use.
    static RQReceiptEntity fromReplyData(const QJsonObject &rspData);

    using ResponseBlock = std::function<void(bool success, const std::optional<RQReceiptEntity> &receipt, const RQError &error)>;
    // Fetches the template reply of a bill ("qryBillTemplateByBillInfoIdAndBillId").
    static void requestReceiptTemplateWithBillInfoId(const QString &billInfoId, const QString &billId,
                                                     const QString &pageStatus, const QString &nodeId,
                                                     const QObject *context, ResponseBlock block);

    // The first area of TEMPLATE with that type.
    const BaseAreaEntity *areaEntityWithAreaType(qint64 type) const;
    // One area list per listed area of TEMPLATE, each holding its template row.
    QList<RQAreasRef> conversionTemplateNoDatas() const;
    // The same lists filled from DATA.
    QList<RQAreasRef> conversionTemplateDatas() const;
    // The lookup parameters a column takes from the reply's own top-level values.
    QJsonObject parameterAtColumnEntity(const RQColumnEntity &column) const;
};
