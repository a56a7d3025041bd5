#include "RQMessageEntityList.h"

#include "RQHTTPManager.h"
#include "UserMainPageData.h"

TVX_REGISTER_RECORD(RQMessageEntityList)

bool RQMessageEntityList::removeMyInvoiceEntityById(const QString &ID)
{
    for (qsizetype i = 0; i < dataList.size(); ++i) {
        if (dataList.at(i).ID == ID) {
            dataList.removeAt(i);
            return true;
        }
    }
    return false;
}

namespace {

void requestMessagePage(const QString &action, const QVariantMap &parameters, quint64 pageSize, bool unreadTotal,
                        const QObject *context, RQMessageEntityList::ListBlock block)
{
    const QString owner = UserMainPageData::signedInOwner();
    RQHTTPManager::postURL(
        action, parameters, context,
        [owner, pageSize, unreadTotal, block](bool success, const ResponseData &response, const RQError &error) {
            if (!UserMainPageData::stillSignedInAs(owner)) {
                // Signed out (or another user) since the request: nothing of it may come back.
                if (block)
                    block(false, std::nullopt, RQError::errorWithCode(-999, QString()));
                return;
            }
            if (!success) {
                if (block)
                    block(false, std::nullopt, error);
                return;
            }
            RQMessageEntityList list = BaseEntityList::dataWithResponseData<RQMessageEntityList>(response);
            list.setPageSize(pageSize);
            if (unreadTotal)
                UserMainPageData::share()->updateNoticeCount(qint64(list.totalCount()));
            if (block)
                block(true, list, error);
        });
}

} // namespace

void RQMessageEntityList::requestMessageListWithType(quint64 type, quint64 pageIndex, quint64 pageSize,
                                                     const QObject *context, ListBlock block)
{
    requestMessagePage(QStringLiteral("queryUserNoticeApp"),
                       {{QStringLiteral("readFlag"), type}, {QStringLiteral("pageNum"), pageIndex},
                        {QStringLiteral("pageSize"), pageSize}},
                       pageSize, type == 0, context, std::move(block));
}

void RQMessageEntityList::requestMyMessageListWithpageIndex(quint64 pageIndex, quint64 pageSize, const QObject *context,
                                                            ListBlock block)
{
    requestMessagePage(QStringLiteral("queryUserNoticeMessage"),
                       {{QStringLiteral("pageNum"), pageIndex}, {QStringLiteral("pageSize"), pageSize}}, pageSize,
                       false, context, std::move(block));
}

#include "moc_RQMessageEntityList.cpp"
