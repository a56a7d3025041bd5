#include "RQBillUrge.h"

#include "RQClock.h"
#include "RQHTTPManager.h"
#include "RQProgressHUB.h"
#include "RQUserDefaults.h"

bool RQBillUrge::checkUrgeData(const QString &billId)
{
    const QDateTime until = RQUserDefaults::dateWithCuibanBillNumber(billId);
    if (!until.isValid())
        return true;
    if (until <= RQClock::now()) {
        RQUserDefaults::removeCuibanBillNumber(billId);
        return true;
    }
    return false;
}

void RQBillUrge::saveUrgeData(const QString &billId)
{
    const QDateTime now = RQClock::now();
    RQUserDefaults::addCuibanBillNumber(billId, now.addSecs(kUrgeIntervalSeconds));
    // Bills whose ten minutes are over need no entry any more.
    const QVariantMap urged = RQUserDefaults::cuibanBillNumberDictionary();
    for (auto it = urged.begin(); it != urged.end(); ++it) {
        if (it.value().toDateTime() <= now)
            RQUserDefaults::removeCuibanBillNumber(it.key());
    }
}

void RQBillUrge::pressUrge(const QString &billId, const QString &billNo, const QObject *context,
                           BillFlowApp::ResponseBlock block)
{
    if (!checkUrgeData(billId)) {
        RQProgressHUB::showWithText(QStringLiteral("催办频繁,领导会生气哦,请十分钟后再试"));
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    RQHTTPManager::postURL(QStringLiteral("flowReminders"),
                           {{QStringLiteral("businessKey"), billNo.isNull() ? QString(QLatin1String("")) : billNo}},
                           context, [billId, block](bool success, const ResponseData &response, const RQError &error) {
                               if (success)
                                   saveUrgeData(billId);
                               RQProgressHUB::showWithText(error.domain());
                               if (block)
                                   block(success, response, error);
                           });
}
