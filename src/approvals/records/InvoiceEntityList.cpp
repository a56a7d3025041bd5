/*
 * Builds the request for a page of bill rows, posts it and turns the reply into a list or an error
 * for the caller's block. A list kind is first mapped to an action name; the two public requests
 * differ in how they build the form, and both end in postInvoicePage. There the reply goes through
 * the session check before it is converted, so a refused reply is not read as a list. The row
 * lookups work on the finished page and return a pointer into it.
 */
#include "InvoiceEntityList.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(InvoiceEntityList)

const InvoiceEntity *InvoiceEntityList::objectAtIndex(qsizetype index) const
{
    return index >= 0 && index < dataList.size() ? &dataList.at(index) : nullptr;
}

InvoiceEntity *InvoiceEntityList::objectAtIndex(qsizetype index)
{
    // The pointer refers to the list's own row, so a write through it changes the page. It must
    // not be kept once rows are added or removed or the list is gone.
    return index >= 0 && index < dataList.size() ? &dataList[index] : nullptr;
}

QString InvoiceEntityList::urlStringWithType(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("qryCurrentUserToDoList");
    case 1:
        return QStringLiteral("qryCurrentUserComplateTaskList");
    case 2:
        return QStringLiteral("queryCurrentUserDataList");
    case 3:
        return QStringLiteral("queryBudgetCompriseBillDetailApp");
    case 4:
        return QStringLiteral("queryBudgetBillDetailApp");
    case 5:
    case 6:
    case 7:
    case 8:
        return QStringLiteral("queryPersonalLoansDetailApp");
    default:
        return QString();
    }
}

namespace {

void postInvoicePage(const QString &action, const QVariantMap &parameters, quint64 pageSize, bool withRecordsTotal,
                     const QObject *context, InvoiceEntityList::ListBlock block)
{
    // A kind without an action, such as 9, ends here with nothing sent, and the block runs before
    // this call returns.
    if (action.isEmpty()) {
        if (block)
            block(false, std::nullopt, RQError::errorWithErrorInf(QStringLiteral("参数错误")));
        return;
    }
    // The owner is taken before the request goes out, so the reply is checked against the user who
    // asked and not against whoever is signed in when it arrives.
    const QString owner = ApprovalSession::owner();
    RQHTTPManager::postURL(action, parameters, context,
                           [owner, pageSize, withRecordsTotal, block](bool success, const ResponseData &response,
                                                                      const RQError &error) {
                               if (!block)
                                   return;
                               if (const auto refusal = ApprovalSession::replyRefusal(owner, success, error)) {
                                   block(false, std::nullopt, *refusal);
                                   return;
                               }
                               InvoiceEntityList list = BaseEntityList::dataWithResponseData<InvoiceEntityList>(response);
                               // The size comes from the request and is set after the conversion,
                               // which builds a new list from the reply.
                               list.setPageSize(pageSize);
                               // An absent total becomes an empty text, not a null one. Without
                               // the flag the field keeps what the conversion left in it.
                               if (withRecordsTotal)
                                   list.recordsTotal = response.recordsTotal.isNull() ? QString(QLatin1String(""))
                                                                                      : response.recordsTotal;
                               block(true, list, error);
                           });
}

} // namespace

void InvoiceEntityList::requestInvoiceListAtPageNum(quint64 pageNum, quint64 pageSize, qint64 billType,
                                                    const std::optional<RQQueryMbillParameter> &parameter,
                                                    const std::optional<RQScreeningEntity> &screeningEntity,
                                                    const QObject *context, ListBlock block)
{
    const RQQueryMbillParameter form = RQQueryMbillParameter::listParameter(parameter, pageNum, pageSize, screeningEntity);
    // The kind itself is not put in the form here. Kinds 5 to 8 share one action, so what tells
    // them apart has to come from the caller's parameters.
    postInvoicePage(urlStringWithType(billType), form.form(), pageSize, false, context, std::move(block));
}

QVariantMap InvoiceEntityList::approvalListParameters(const RQIVFilterEntity &filter, quint64 pageNum)
{
    QVariantMap form;
    // Without a user record both ids are left out, and the rest of the form is still built.
    if (const auto user = UserInfo::userInfo()) {
        if (!user->corpid.isNull())
            form.insert(QStringLiteral("corpId"), user->corpid);
        if (!user->employeeId.isNull())
            form.insert(QStringLiteral("empId"), user->employeeId);
    }
    form.insert(QStringLiteral("pageNum"), pageNum);
    form.insert(QStringLiteral("pageSize"), kApprovalPageSize);
    // Null means never set and leaves the key out, while an empty text is still sent. Choosing
    // only the all-item, for example, gives empty names, so requestDeptName goes out empty.
    if (!filter.departmentNames().isNull())
        form.insert(QStringLiteral("requestDeptName"), filter.departmentNames());
    if (!filter.name.isNull())
        form.insert(QStringLiteral("name"), filter.name);
    if (filter.startDate)
        form.insert(QStringLiteral("startValue"), filter.startDate->dateString());
    if (filter.endDate)
        form.insert(QStringLiteral("endValue"), filter.endDate->dateString());
    if (!filter.billNo.isNull())
        form.insert(QStringLiteral("billNo"), filter.billNo);
    return form;
}

void InvoiceEntityList::requestBillApprListWithBillType(qint64 billType, const RQIVFilterEntity &filterEntity,
                                                        quint64 pageNum, const QObject *context, ListBlock block)
{
    // The page size here has to be the one approvalListParameters puts in the form, or the list
    // would hold a different size from the one requested.
    postInvoicePage(urlStringWithType(billType), approvalListParameters(filterEntity, pageNum), kApprovalPageSize, true,
                    context, std::move(block));
}

#include "moc_InvoiceEntityList.cpp"
