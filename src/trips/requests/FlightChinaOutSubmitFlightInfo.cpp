#include "FlightChinaOutSubmitFlightInfo.h"

#include "FlightChinaOutSubmitCabininfoInfo.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(FlightChinaOutSubmitFlightInfo)

FlightChinaOutSubmitFlightInfo FlightChinaOutSubmitFlightInfo::dataWithLeg(const FlightsEntity &leg)
{
    FlightChinaOutSubmitFlightInfo info = leg.safeConvertToClass<FlightChinaOutSubmitFlightInfo>();
    info.baggages = leg.baggages;
    info.stopinfolist = leg.stopinfolist;
    FlightChinaOutSubmitCabininfoInfo cabin;
    cabin.basecabin = leg.basecabin;
    cabin.cabin = leg.cabin;
    cabin.cabingrade = leg.cabingrade;
    info.cabininfo = QString::fromUtf8(QJsonDocument(QJsonArray{cabin.jsonDictionary()}).toJson(QJsonDocument::Compact));
    const auto user = UserInfo::userInfo();
    info.personloginname = user ? user->loginnameValue() : QStringLiteral("");
    info.rflag = leg.rflag.isEmpty() ? QStringLiteral("N") : leg.rflag;
    info.type = QStringLiteral("1");
    info.objectID = QString();
    return info;
}
