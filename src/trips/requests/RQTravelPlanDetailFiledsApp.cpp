#include "RQTravelPlanDetailFiledsApp.h"

#include "RQBillFormEntity.h"
#include "RQHTTPManager.h"

void RQTravelPlanDetailFiledsApp::requestTravelPlanDetailResponseBlock(const QObject *context, DetailBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("queryTravelPlanDetailFiledsApp"), {}, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, nullptr, error);
                                   return;
                               }
                               RQBillFormEntity form = RQBillFormEntity::formWithJson(response.rspData);
                               block(true, form.tripPlanDetailArea(), error);
                           });
}
