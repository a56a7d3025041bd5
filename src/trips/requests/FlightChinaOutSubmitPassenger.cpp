#include "FlightChinaOutSubmitPassenger.h"

#include "UserInfo.h"

TVX_REGISTER_RECORD(FlightChinaOutSubmitPassenger)

FlightChinaOutSubmitPassenger FlightChinaOutSubmitPassenger::dataWithFlightEntity(const FlightsEntity &flight)
{
    FlightChinaOutSubmitPassenger passenger;
    passenger.passengername = flight.passengername;
    passenger.passengermobile = flight.passengermobile;
    passenger.passengertype = QStringLiteral("ADT");
    passenger.idtype = flight.idtype;
    passenger.idnumber = flight.idnumber;
    passenger.birth = flight.birth;
    passenger.sex = flight.sex;
    passenger.identityVaildDate = flight.identityVaildDate;
    passenger.nationality = flight.nationality;
    passenger.identity = flight.identity;
    passenger.surName = flight.surName.toUpper();
    passenger.givenName = flight.givenName.toUpper();
    passenger.certificateCountry = flight.certificateCountry;
    passenger.personloginname = flight.loginname;
    if (passenger.personloginname.isEmpty()) {
        const auto user = UserInfo::userInfo();
        passenger.personloginname = user ? user->loginnameValue() : QStringLiteral("");
    }
    return passenger;
}

std::optional<RQError> FlightChinaOutSubmitPassenger::missingItemWithFlightEntity(const FlightsEntity &flight)
{
    const QList<std::pair<QString, QString>> items = {{flight.birth, QStringLiteral("出生日期")},
                                                      {flight.sex, QStringLiteral("性别")},
                                                      {flight.identityVaildDate, QStringLiteral("证件有效期")},
                                                      {flight.nationality, QStringLiteral("国籍")},
                                                      {flight.certificateCountry, QStringLiteral("证件签发国家")}};
    for (const auto &[value, name] : items) {
        if (value.trimmed().isEmpty())
            return RQError::errorWithErrorInf(QStringLiteral("国际机票乘机人%1缺少%2").arg(flight.passengername, name));
    }
    return std::nullopt;
}
