#pragma once

#include "RQAssociateReceipt.h"
#include "RQAssociateReceiptList.h"
#include "RQColumnInfo.h"
#include "RQRelationPayPlanEntityList.h"
#include "RQSearchPaymentList.h"
#include "RQError.h"
#include "RQSearchFieldOtherList.h"
#include "ResponseData.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// The lookup request of a bill field ("searchFieldDataApp"): the field's lookup keys, the page
// and the signed-in user's post. The lookup kind follows from the field's column key and names
// the screen and the reply's record type.
class RQSearchFieldDataApp : public RQColumnInfo
{
    Q_GADGET
    Q_PROPERTY(QString reqPostId MEMBER reqPostId)
    Q_PROPERTY(qint64 pageNum MEMBER pageNum)
    Q_PROPERTY(qint64 pageSize MEMBER pageSize)
    Q_PROPERTY(QString dataColumn MEMBER dataColumn)
    Q_PROPERTY(QString searchStr MEMBER searchStr)
    Q_PROPERTY(QString type MEMBER type)
    TVX_RECORD(RQSearchFieldDataApp)
public:
    enum Kind : quint32 {
        KindOther = 0,
        KindRelatedBill = 1,
        KindPayee = 2,
        KindPayCompany = 4,
        KindPaySide = 5,
        KindContract = 6,
        KindPayPlan = 7,
    };

    QString reqPostId;
    qint64 pageNum = 1;
    qint64 pageSize = 15;
    QString dataColumn;
    QString searchStr;
    QString type;

    // The parsed reply of one kind: only the member of that kind is set.
    struct Reply
    {
        std::optional<RQSearchFieldOtherList> others;       // kind 0
        std::optional<RQAssociateReceiptList> receipts;     // kind 1
        std::optional<RQSearchPaymentList> payees;          // kind 2
        bool isEmpty() const { return !others && !receipts && !payees; }
    };
    using ListBlock = std::function<void(bool success, const Reply &reply, const RQError &error)>;
    using ReceiptBlock = std::function<void(bool success, const std::optional<RQAssociateReceipt> &receipt, const RQError &error)>;
    using PayPlanBlock = std::function<void(bool success, const std::optional<RQRelationPayPlanEntityList> &list, const RQError &error)>;

    static quint32 searchFieldDataTypeWithBbColumn(const QString &dbColumn);
    // A request holding the field's lookup keys, page size 15, the user's post and the field's
    // budget column.
    static RQSearchFieldDataApp parametersWithInfo(const RQColumnInfo &info);
    // Exactly the lookup's keys that have a value; nothing else of the field record.
    QVariantMap parameters() const;
    static Reply dataWithType(quint32 kind, const ResponseData &response);

    // One page of the field's lookup; a page below 1 is asked as 1. "billDetailId[]" goes only
    // with a field that has bill ids.
    static void requestSearchFieldDataAppWithInfo(const RQColumnInfo &info, const QString &type, qint64 pageNum,
                                                  const QObject *context, ListBlock block);
    // The detail lines of one related bill ("queryBillDetailListApp"); a failure shows its text.
    static void requestSearchFieldDataAppWithInfo(const RQColumnInfo &info, const QString &billNumber,
                                                  const QObject *context, ReceiptBlock block);
    // Every pay plan of the field's contract in one page of 9999.
    static void requestRelationPayPlanEntityList(const RQColumnInfo &info, const QObject *context, PayPlanBlock block);
};
