#include "TripRequestsFixture.h"

#include "DemoEnvelope.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanRequests.h"

#include <QJsonDocument>

using tvx::test::waitUntil;

RQHTTPManager::ResponseBlock TripRequestsFixture::Answer::block()
{
    return [this](bool ok, const ResponseData &reply, const RQError &failure) {
        done = true;
        success = ok;
        response = reply;
        error = failure;
    };
}

void TripRequestsFixture::SetUp()
{
    ASSERT_TRUE(session.isListening());
    ASSERT_FALSE(session.signIn().isEmpty());
    for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList())
        TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);
}

bool TripRequestsFixture::wait(const Answer &answer)
{
    return waitUntil([&answer] { return answer.done; });
}

QJsonArray TripRequestsFixture::sentArray(const QString &action, const QString &field)
{
    return QJsonDocument::fromJson(session.backend().lastRequest(action).field(field).toUtf8()).array();
}

QList<std::shared_ptr<FlightsEntity>> TripRequestsFixture::roundTrip(const QString &booking, const QString &passenger, const QString &idnumber)
{
    auto out = triptest::flightNode(QStringLiteral("2026-12-10"), QStringLiteral("MU5101"), idnumber, passenger);
    auto back = triptest::flightNode(QStringLiteral("2026-12-15"), QStringLiteral("MU5138"), idnumber, passenger);
    back->fromcity = QStringLiteral("SHA");
    back->tocity = QStringLiteral("PEK");
    out->setTripType(100, 0, booking);
    back->setTripType(100, 1, booking);
    return {out, back};
}

std::shared_ptr<FlightsEntity> TripRequestsFixture::internationalFlight()
{
    auto flight = triptest::flightNode(QStringLiteral("2026-12-11"), QStringLiteral("CX347"));
    flight->orderchannel = 6;
    flight->fromcity = QStringLiteral("PEK");
    flight->tocity = QStringLiteral("HKG");
    flight->tocityname = QStringLiteral("香港");
    flight->basecabin = QStringLiteral("Y+C");
    flight->birth = QStringLiteral("1988-06-15");
    flight->sex = QStringLiteral("M");
    flight->identityVaildDate = QStringLiteral("2030-05-01");
    flight->nationality = QStringLiteral("CN");
    flight->certificateCountry = QStringLiteral("CN");
    flight->surName = QStringLiteral("zhang");
    flight->givenName = QStringLiteral("wei");
    flight->secretkey = QStringLiteral("0123456789abcdef0123456789abcdef");
    flight->requesttime = QStringLiteral("20261201093000");
    return flight;
}

TripRequestsFixture::Answer TripRequestsFixture::create(ItineraryEntity &trip)
{
    Answer answer;
    TripPlanRequests::requestCreateTripWithResponseBlock(trip, nullptr, answer.block());
    EXPECT_TRUE(wait(answer));
    return answer;
}

QJsonObject TripRequestsFixture::serverPlan(const QString &billNumber)
{
    Answer answer;
    RQHTTPManager::postURL(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), billNumber}}, nullptr, answer.block());
    EXPECT_TRUE(wait(answer));
    return answer.response.rspData.toObject();
}
