/*
 * Fetches all bill type groups with a request that carries no parameters, and leaves parsing and
 * the test for an empty list to RQListReply.
 */
#include "RQQryBillTypeResultList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"

TVX_REGISTER_RECORD(RQQryBillTypeResultList)

void RQQryBillTypeResultList::requestQryBillTypeResponseBlock(const QObject *context, ListBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("qryBillType"), {}, context,
                           RQListReply::to<RQQryBillTypeResultList>(std::move(block), RQListReply::notEmpty<RQQryBillTypeResultList>));
}

#include "moc_RQQryBillTypeResultList.cpp"
