#include "RQCopyTaskEntityList.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQCopyTaskEntityList)

void RQCopyTaskEntityList::queryCopyOfApprovalListWithPageNum(quint64 pageNum, quint64 pageSize,
                                                              const std::optional<RQCopyFilterEntity> &filter,
                                                              const QObject *context, ListBlock block)
{
    QVariantMap form{{QStringLiteral("pageNo"), pageNum}, {QStringLiteral("pageSize"), pageSize}};
    if (filter) {
        const auto put = [&form](const char *key, const QString &value) {
            if (!value.isNull())
                form.insert(QString::fromLatin1(key), value);
        };
        put("billNumber", filter->billNumber);
        put("billId", filter->billNameIDs);
        put("createUser", filter->billPerson);
        put("billStatus", filter->billStatusIDs);
    }
    const QString owner = ApprovalSession::owner();
    RQHTTPManager::postURL(QStringLiteral("queryCopyOfApprovalListApp"), form, context,
                           [owner, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (const auto refusal = ApprovalSession::replyRefusal(owner, success, error)) {
                                   block(false, std::nullopt, *refusal);
                                   return;
                               }
                               block(true, BaseEntityList::dataWithResponseData<RQCopyTaskEntityList>(response), error);
                           });
}

#include "moc_RQCopyTaskEntityList.cpp"
