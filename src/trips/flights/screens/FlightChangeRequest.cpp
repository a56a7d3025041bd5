#include "FlightChangeRequest.h"

#include "AlertViewController.h"
#include "FlightChinaOutSubmitData.h"
#include "RQBudgetIfOverData.h"
#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QJsonDocument>
#include <QPointer>

QString FlightChangeRequest::changeAction(bool isInTrip, bool international)
{
    if (isInTrip)
        return international ? QStringLiteral("interFlightChangeApplyApp") : QStringLiteral("flightChangeApplyApp");
    return international ? QStringLiteral("interFlightChangeApplyAfterApp") : QStringLiteral("flightChangeApplyAfterApp");
}

QVariantMap FlightChangeRequest::changeParameters(const FlightsEntity &newTicket, const ItineraryEntity &targetTrip,
                                                  const FlightsEntity &oldNode, const ItineraryEntity &oldTrip, bool isInTrip)
{
    QVariantMap parameters = newTicket.isChinaOutFlight()
        ? FlightChinaOutSubmitData::submitDataWithFlightEntity(newTicket).jsonDictionary().toVariantMap()
        : newTicket.flightEntityDictionary().toVariantMap();
    const auto user = UserInfo::userInfo();
    const std::pair<const char *, QString> keys[] = {
        {"billnumber", targetTrip.billnumber},
        {"billmainid", targetTrip.billmainid},
        {"frombillnumber", oldNode.billnumber},
        {"fromflightnum", oldNode.flightnumString()},
        {"tobillnumber", targetTrip.billnumber},
        {"toflightnum", newTicket.flightnumString()},
        {"billNum", oldNode.billnum},
        {"ticketNum", oldNode.ticketnum},
        {"memo", targetTrip.memo},
        {"deptid", oldTrip.deptid},
        {"deptname", oldTrip.deptname},
        {"corpname", oldTrip.companyname},
        {"corpid", oldTrip.companyid},
        {"loginname", user ? user->loginnameValue() : QString()},
        {"orderpersonname", user ? user->name : QString()},
    };
    for (const auto &[key, value] : keys) {
        if (!value.isNull())
            parameters.insert(QLatin1String(key), value);
    }
    if (!isInTrip)
        parameters.insert(QStringLiteral("delayflag"), QStringLiteral("0"));
    return parameters;
}

RQBudgetIfOverData FlightChangeRequest::budgetCheckData(const FlightsEntity &newTicket, const ItineraryEntity &targetTrip)
{
    RQBudgetIfOverData check = RQBudgetIfOverData::dataWithDataType(1);
    check.setBeginDate(targetTrip.tbegindateValue());
    const QVariantMap form = targetTrip.billSingleArea ? targetTrip.billSingleArea->submitDictionary() : QVariantMap();
    check.detail = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(form)).toJson(QJsonDocument::Compact));
    check.amount = newTicket.finallyprice.toDouble() + newTicket.otherPirce();
    return check;
}

void FlightChangeRequest::flightChangedIsInTrip(RQFlightComfirmData &data, bool isInTrip, const RQFlightData &oldTrip,
                                                const QObject *context, Block block)
{
    RQHUDPrompt::showLoading(QStringLiteral("请稍等..."));
    const QList<FlightsEntity> nodes = data.flightinfoList();
    if (nodes.isEmpty() || !oldTrip.oldEntity) {
        RQHUDPrompt::showText(QStringLiteral("节点数据不能为空"));
        return;
    }
    FlightsEntity oldNode = *oldTrip.oldEntity;
    oldNode.billnumber = data.flightData.oldBillnumber;
    sendChange(nodes.first(), data.flightData.itineraryEntity(), oldNode, oldTrip.itineraryEntity(), isInTrip, context,
               std::move(block));
}

void FlightChangeRequest::sendChange(const FlightsEntity &newTicket, const ItineraryEntity &targetTrip, const FlightsEntity &oldNode,
                                     const ItineraryEntity &holdingTrip, bool isInTrip, const QObject *context, Block block)
{
    RQHUDPrompt::showLoading(QStringLiteral("请稍等..."));
    const QString action = changeAction(isInTrip, newTicket.isChinaOutFlight());
    const QVariantMap parameters = changeParameters(newTicket, targetTrip, oldNode, holdingTrip, isInTrip);
    const bool international = newTicket.isChinaOutFlight();
    const QString description = QStringLiteral("对%1%2%3到%4的机票进行改签操作")
                                    .arg(oldNode.passengername,
                                         oldNode.flightDate().dateStringWithDateFormat(QStringLiteral("yyyyMMdd")),
                                         oldNode.fromcityname, oldNode.tocityname);
    const QPointer<const QObject> guard(context);
    budgetCheckData(newTicket, targetTrip)
        .requestDepartmentBudgetWithResponseBlock([=](bool pass, const RQError &error) {
            if (context && !guard)
                return;
            if (!pass) {
                RQHUDPrompt::showText(error.domain());
                return;
            }
            RQHTTPManager::postURL(action, parameters, context, [=](bool success, const ResponseData &, const RQError &failure) {
                if (!success) {
                    RQHUDPrompt::showText(failure.domain());
                    return;
                }
                RQHUDPrompt::dismiss();
                AlertViewController *alert = AlertViewController::alertWithTitle(
                    QStringLiteral("申请改签成功"), QString(), QStringLiteral("确定"), [block](AlertAction *) {
                        if (block)
                            block(true);
                    });
                alert->setObjectName(QStringLiteral("flightChangeAppliedAlert"));
                alert->show();
            });
        });
    // The operation log records the attempt as soon as it is under way, whatever the server answers.
    if (international)
        TripDataBaseManager::logOperation(QStringLiteral("T00008"), QStringLiteral("国际机票改签"), description);
    else
        TripDataBaseManager::logOperation(QStringLiteral("T00005"), QStringLiteral("国内机票改签"), description);
}
