#pragma once

#include "DemoSession.h"
#include "ItineraryEntity.h"
#include "RQHTTPManager.h"
#include "TripAlertAnswerer.h"
#include "TripRulesTestPlans.h"

#include <QJsonArray>
#include <gtest/gtest.h>

// A signed-in demo employee with an empty trip store, a demo back end and the HUD's texts.
class TripRequestsFixture : public ::testing::Test
{
protected:
    struct Answer {
        bool done = false;
        bool success = false;
        ResponseData response;
        RQError error;
        RQHTTPManager::ResponseBlock block();
    };

    void SetUp() override;
    // Waits for the answer; false when none came.
    static bool wait(const Answer &answer);
    // A request field of the last request of the action, read as a JSON array.
    QJsonArray sentArray(const QString &action, const QString &field);
    // Round-trip legs for one traveller, marked as one booking.
    static QList<std::shared_ptr<FlightsEntity>> roundTrip(const QString &booking, const QString &passenger, const QString &idnumber);
    static std::shared_ptr<FlightsEntity> internationalFlight();
    // Sends the local trip with "creatTripPlanApp"; answers the reply.
    Answer create(ItineraryEntity &trip);
    // A plan as the demo back end now holds it.
    QJsonObject serverPlan(const QString &billNumber);

    DemoSession session;
    triptest::HudLog hud;
};
