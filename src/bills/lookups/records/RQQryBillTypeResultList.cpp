#include "RQQryBillTypeResultList.h"

#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQQryBillTypeResultList)

void RQQryBillTypeResultList::requestQryBillTypeResponseBlock(const QObject *context, ListBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("qryBillType"), {}, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               const auto list = BaseEntityList::dataWithResponseData<RQQryBillTypeResultList>(response);
                               block(!list.dataList.isEmpty(), list, error);
                           });
}

#include "moc_RQQryBillTypeResultList.cpp"
