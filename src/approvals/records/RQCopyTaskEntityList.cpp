/*
 * Requests a page of copy-to tasks, adding the filter's set values to the page keys, and leaves
 * the reply to ApprovalSession's list handler.
 */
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
            // Only null counts as not set: a value that is present but empty still goes out under
            // its key.
            if (!value.isNull())
                form.insert(QString::fromLatin1(key), value);
        };
        put("billNumber", filter->billNumber);
        // The form's billId takes the chosen bill name ids, several of them as one text such as
        // "12,15".
        put("billId", filter->billNameIDs);
        put("createUser", filter->billPerson);
        put("billStatus", filter->billStatusIDs);
    }
    RQHTTPManager::postURL(QStringLiteral("queryCopyOfApprovalListApp"), form, context,
                           ApprovalSession::listReply<RQCopyTaskEntityList>(std::move(block)));
}

#include "moc_RQCopyTaskEntityList.cpp"
