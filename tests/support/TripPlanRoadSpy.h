#pragma once

#include <QList>
#include <QVariantMap>
#include <memory>

namespace tvx::test {

// Stands under the trip plan screen's registry name while it lives: keeps what each road hands
// over, then makes the screen as the application does. The application's own factory is
// registered again when it goes.
class TripPlanRoadSpy
{
public:
    TripPlanRoadSpy();
    ~TripPlanRoadSpy();
    TripPlanRoadSpy(const TripPlanRoadSpy &) = delete;
    TripPlanRoadSpy &operator=(const TripPlanRoadSpy &) = delete;

    // The arguments of each plan screen made through the registry, oldest first.
    const QList<QVariantMap> &opened() const { return *m_opened; }

private:
    std::shared_ptr<QList<QVariantMap>> m_opened = std::make_shared<QList<QVariantMap>>();
};

} // namespace tvx::test
