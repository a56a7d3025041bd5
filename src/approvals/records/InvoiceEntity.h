#pragma once

#include "BillFlowApp.h"
#include "InvoiceDetailEntity.h"

#include <QList>
#include <QStringList>

// A row of the bill and approval lists: a bill with its workflow task, and what a row shows of
// it (names, amounts, remark, detail lines, trip plan, the owner of a delegated task, status).
class InvoiceEntity : public BillFlowApp
{
    Q_GADGET
    Q_PROPERTY(QString nodeName MEMBER nodeName)
    Q_PROPERTY(QString amount READ amount WRITE setAmount)
    Q_PROPERTY(QString execId MEMBER execId)
    Q_PROPERTY(QString tmId MEMBER tmId)
    Q_PROPERTY(QString billName MEMBER billName)
    Q_PROPERTY(QString dimAccount MEMBER dimAccount)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString subjectName MEMBER subjectName)
    Q_PROPERTY(QString deptName MEMBER deptName)
    Q_PROPERTY(QString processInst MEMBER processInst)
    Q_PROPERTY(QString processName MEMBER processName)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString completeTime MEMBER completeTime)
    Q_PROPERTY(QString billType MEMBER billType)
    Q_PROPERTY(QString billTypeName MEMBER billTypeName)
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(qint64 attachmentCount MEMBER attachmentCount)
    Q_PROPERTY(QList<InvoiceDetailEntity> detail MEMBER detail)
    Q_PROPERTY(bool showAllDetail MEMBER showAllDetail)
    Q_PROPERTY(QString owner MEMBER owner)
    Q_PROPERTY(QString ownerName MEMBER ownerName)
    Q_PROPERTY(QString pageStatus MEMBER pageStatus)
    Q_PROPERTY(QString billstatustxt MEMBER billstatustxt)
    Q_PROPERTY(QString calculatSum MEMBER calculatSum)
    Q_PROPERTY(QString totalAmount MEMBER totalAmount)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString typeId READ typeId WRITE setTypeId)
    Q_PROPERTY(QString abatrBudgetTime MEMBER abatrBudgetTime)
    TVX_RECORD(InvoiceEntity)
public:
    QString nodeName;
    QString execId;
    QString tmId;
    QString billName;
    QString dimAccount;
    QString name;
    QString subjectName;
    QString deptName;
    QString processInst;
    QString processName;
    QString createTime;
    QString completeTime;
    QString billType;
    QString billTypeName;
    QString corpId;
    QString memo;
    qint64 attachmentCount = 0;
    QList<InvoiceDetailEntity> detail;
    bool showAllDetail = false;
    QString owner;
    QString ownerName;
    QString pageStatus;
    QString billstatustxt;
    QString calculatSum;
    QString totalAmount;
    QString createDate;
    QString abatrBudgetTime;

    // The stored amount with two decimals; an empty text when none was stored.
    QString amount() const;
    void setAmount(const QString &amount) { m_amount = amount; }
    QString typeId() const { return m_typeId; }
    // A non-empty form definition id is also the task's `billId`.
    void setTypeId(const QString &typeId);

    // A draft: pending (0) and never given a budget time (a present empty text forbids too).
    bool canDeleteReceipt() const { return billStatus == 0 && abatrBudgetTime.isNull(); }
    // The bill belongs to a trip plan (its id has more than one character).
    bool isTripPlan() const { return tmId.size() > 1; }
    bool isAgent() const { return !owner.isEmpty() && owner != assignee; }
    // How the signed-in user stands to the row on a list kind (see taskTypeCompareWithApplicantId).
    quint64 taskTypeWithInvoiceType(qint64 invoiceType) const;
    // [tag, line] of a delegated row on a list kind; empty when the row is nobody else's.
    QStringList arrWithInvoiceType(qint64 invoiceType) const;
    // [status text, icon name] of the row's bill status.
    QStringList imageName() const;
    // The icon of a bill status code alone (the copy-to rows use it).
    static QString imageNameOfStatus(qint64 status);

private:
    QString m_amount;
    QString m_typeId;
};
