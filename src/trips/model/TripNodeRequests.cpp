#include "TripNodeRequests.h"

#include "RequestCommomData.h"

#include <QJsonObject>
#include <QPointer>

void TripNodeRequests::requestTuipiaoWithReason(const TrainEntity &train, const std::optional<QString> &reason, const QObject *context,
                                                ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("trainRefundApplyApp"), train.tuipiaoParametersWithReason(reason), context, std::move(block));
}

void TripNodeRequests::requestCancelGaiqian(const TrainEntity &train, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("revokeTrainChangeApplyApp"), train.cancelGaiqianParameters(), context, std::move(block));
}

void TripNodeRequests::requestCancelCarOrderAfter(const CarEntity &car, const Confirmation &confirm, const QObject *context,
                                                  ResponseBlock block)
{
    const QVariantMap parameters = car.cancelOrderParameters();
    const QPointer<const QObject> guard(context);
    RQHTTPManager::postURL(
        QStringLiteral("cancelOrder"), parameters, context,
        [parameters, confirm, guard, context, block](bool success, const ResponseData &response, const RQError &error) {
            const QJsonObject data = response.rspData.toObject();
            const bool asks = success && data.value(QLatin1String("flag")).toVariant().toInt() == 1;
            if (!asks || !confirm) {
                block(success, response, error);
                return;
            }
            const QString message = data.value(QLatin1String("msg")).toString() + QStringLiteral(" 本次是否还要取消?");
            confirm(QStringLiteral("取消提示"), message, [parameters, guard, context, block](bool yes) {
                if (!yes) {
                    block(false, ResponseData(), RQError());
                    return;
                }
                if (context && !guard)
                    return; // the screen that asked has gone
                QVariantMap confirmed = parameters;
                confirmed.insert(QStringLiteral("confirm"), QStringLiteral("1"));
                RQHTTPManager::postURL(QStringLiteral("cancelOrder"), confirmed, context, block);
            });
        });
}

void TripNodeRequests::requestCarTryAgain(const CarEntity &car, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("resendCarRentOrder"), car.tryAgainParameters(), context, std::move(block));
}

void TripNodeRequests::requestCarOrderCost(const CarEntity &car, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("getOrderCost"), car.orderCostParameters(), context,
                           std::move(block));
}
