#include "TripPlanRoadSpy.h"

#include "RQScreenRegistry.h"
#include "TripScreens.h"

namespace tvx::test {

TripPlanRoadSpy::TripPlanRoadSpy()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kTripPlan, [opened = m_opened](const QVariantMap &arguments) {
        opened->append(arguments);
        return TripScreens::makeTripPlan(arguments);
    });
}

TripPlanRoadSpy::~TripPlanRoadSpy()
{
    TripScreens::registerTripPlan();
}

} // namespace tvx::test
