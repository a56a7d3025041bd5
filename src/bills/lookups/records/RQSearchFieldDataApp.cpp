/*
 * Runs the lookups behind bill fields. The column name decides the kind of lookup, and the column
 * info is copied into a request record whose listed properties become the posted parameters.
 * Replies for related bills, payees and other values are parsed by kind into one Reply, while the
 * details of a single bill and the pay plans of a contract have requests and result types of their
 * own. Each request accepts a missing block.
 */
#include "RQSearchFieldDataApp.h"

#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "UserInfo.h"

#include <QMetaProperty>

TVX_REGISTER_RECORD(RQSearchFieldDataApp)

namespace {

// The keys a lookup request may carry; any other key of the field record stays home.
const QStringList &lookupParameterKeys()
{
    // Each key must equal a property name of the record, since parameters() finds the value by
    // that name. A new lookup parameter needs both the property and an entry here.
    static const QStringList keys{
        QStringLiteral("pageNum"),    QStringLiteral("pageSize"),  QStringLiteral("dbColumn"),
        QStringLiteral("billId"),     QStringLiteral("dataAccessId"), QStringLiteral("dataModeId"),
        QStringLiteral("dataTypeId"), QStringLiteral("dataColumn"), QStringLiteral("budgetParam"),
        QStringLiteral("reqPostId"),  QStringLiteral("reqUserId"), QStringLiteral("reqDeptId"),
        QStringLiteral("type"),       QStringLiteral("targetDim"), QStringLiteral("sourceDim"),
        QStringLiteral("dimRefValue"), QStringLiteral("name"),     QStringLiteral("searchStr"),
        QStringLiteral("contractId")};
    return keys;
}

} // namespace

quint32 RQSearchFieldDataApp::searchFieldDataTypeWithBbColumn(const QString &dbColumn)
{
    // Three different columns share the related-bill lookup. The comparison is exact and respects
    // case, so any other spelling falls through to KindOther.
    if (dbColumn == QLatin1String("detail_dzno") || dbColumn == QLatin1String("rever_advanceBillNo")
        || dbColumn == QLatin1String("main_requestBillNo"))
        return KindRelatedBill;
    if (dbColumn == QLatin1String("payment_getName"))
        return KindPayee;
    if (dbColumn == QLatin1String("payment_payCompany"))
        return KindPayCompany;
    if (dbColumn == QLatin1String("repay_paySide"))
        return KindPaySide;
    if (dbColumn == QLatin1String("detail_contract"))
        return KindContract;
    if (dbColumn == QLatin1String("payment_planecode"))
        return KindPayPlan;
    return KindOther;
}

RQSearchFieldDataApp RQSearchFieldDataApp::parametersWithInfo(const RQColumnInfo &info)
{
    RQSearchFieldDataApp request;
    // Assigns only the RQColumnInfo part of the request, so the fields that RQSearchFieldDataApp
    // adds keep their defaults. It has to come first, as the lines below overwrite some of the
    // values.
    static_cast<RQColumnInfo &>(request) = info;
    request.pageSize = 15;
    // Without a signed-in user reqPostId keeps the value it had.
    if (const auto user = UserInfo::userInfo())
        request.reqPostId = user->postid;
    // The lookup's data column comes from the field's budDbColumn, replacing whatever the request
    // held.
    request.dataColumn = info.budDbColumn;
    return request;
}

QVariantMap RQSearchFieldDataApp::parameters() const
{
    QVariantMap parameters;
    const QMetaObject &meta = staticMetaObject;
    for (const QString &key : lookupParameterKeys()) {
        const int index = meta.indexOfProperty(key.toLatin1().constData());
        // A key without a matching property is skipped silently, so a misspelt key shows up only
        // as a parameter that is not sent.
        if (index < 0)
            continue;
        const QVariant value = meta.property(index).readOnGadget(this);
        // Empty texts are left out, but numbers are not tested: a page number of 0 would still be
        // sent.
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
            continue;
        if (!value.isValid())
            continue;
        parameters.insert(key, value);
    }
    return parameters;
}

RQSearchFieldDataApp::Reply RQSearchFieldDataApp::dataWithType(quint32 kind, const ResponseData &response)
{
    Reply reply;
    // Fills just the one list that belongs to the kind; the others stay as constructed, so a
    // reader has to go by the same kind.
    switch (kind) {
    case KindOther:
        reply.others = BaseEntityList::dataWithResponseData<RQSearchFieldOtherList>(response);
        break;
    case KindRelatedBill:
        reply.receipts = BaseEntityList::dataWithResponseData<RQAssociateReceiptList>(response);
        break;
    case KindPayee:
        reply.payees = BaseEntityList::dataWithResponseData<RQSearchPaymentList>(response);
        break;
    // Pay company, pay side, contract and pay plan columns are not parsed here; their Reply stays
    // as constructed.
    default:
        break;
    }
    return reply;
}

void RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(const RQColumnInfo &info, const QString &type,
                                                             qint64 pageNum, const QObject *context, ListBlock block)
{
    RQSearchFieldDataApp request = parametersWithInfo(info);
    request.type = type;
    // Pages count from 1, so 0 and negative numbers ask for the first page.
    request.pageNum = pageNum < 1 ? 1 : pageNum;
    QVariantMap parameters = request.parameters();
    // Added by hand because "billDetailId[]" is no possible property name and so can't come from
    // the key list.
    if (!info.billIdsString.isEmpty())
        parameters.insert(QStringLiteral("billDetailId[]"), info.billIdsString);
    // Worked out now and captured by value, so the reply handler does not depend on info, which
    // may be gone by then.
    const quint32 kind = searchFieldDataTypeWithBbColumn(info.dbColumn);
    RQHTTPManager::postURL(QStringLiteral("searchFieldDataApp"), parameters, context,
                           [kind, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, Reply(), error);
                                   return;
                               }
                               const Reply reply = dataWithType(kind, response);
                               // A reply that arrived but holds nothing reports false, together
                               // with the parsed Reply and the reply's error.
                               block(!reply.isEmpty(), reply, error);
                           });
}

void RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(const RQColumnInfo &info, const QString &billNumber,
                                                             const QObject *context, ReceiptBlock block)
{
    QVariantMap parameters;
    // This request has its own small parameter set and does not go through parameters(), but it
    // keeps the rule that empty texts are not sent.
    if (!info.dbColumn.isEmpty())
        parameters.insert(QStringLiteral("dbColumn"), info.dbColumn);
    if (!billNumber.isEmpty())
        parameters.insert(QStringLiteral("billNo"), billNumber);
    if (!info.billId.isEmpty())
        parameters.insert(QStringLiteral("billId"), info.billId);
    RQHTTPManager::postURL(QStringLiteral("queryBillDetailListApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               std::optional<RQAssociateReceipt> receipt;
                               if (success)
                                   receipt = BaseEntity::dataWithResponseData<RQAssociateReceipt>(response);
                               // A failed call and a reply that gives no receipt end the same way:
                               // a prompt for the user, then false to the block.
                               if (!success || !receipt) {
                                   // The prompt appears even without a block. It shows the error's
                                   // domain text, or the general failure message when that is
                                   // empty.
                                   RQHUDPrompt::showText(error.domain().isEmpty()
                                                             ? ResponseData::callFailedMessage()
                                                             : error.domain());
                                   if (block)
                                       block(false, std::nullopt, error);
                                   return;
                               }
                               if (block)
                                   block(true, receipt, error);
                           });
}

void RQSearchFieldDataApp::requestRelationPayPlanEntityList(const RQColumnInfo &info, const QObject *context,
                                                            PayPlanBlock block)
{
    RQSearchFieldDataApp request = parametersWithInfo(info);
    // Cleared after parametersWithInfo() has set it; being empty, it is then left out of the
    // parameters.
    request.dataColumn.clear();
    request.pageNum = 1;
    // Asks for the plans in a single large page, since no further page is requested.
    request.pageSize = 9999;
    RQHTTPManager::postURL(QStringLiteral("searchFieldDataApp"), request.parameters(), context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               std::optional<RQRelationPayPlanEntityList> list;
                               if (success)
                                   list = BaseEntityList::dataWithResponseData<RQRelationPayPlanEntityList>(response);
                               // Unlike the field lookup, a contract without pay plans still
                               // reports success, with an empty list; only a failed call hands no
                               // list.
                               block(success, list, error);
                           });
}

#include "moc_RQSearchFieldDataApp.cpp"
