#include "TripScreenTest.h"

#include "BookingFloatingView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CoreDataManager.h"

#include <QWidget>

namespace tvx::test {

TripScreenTest::TripScreenTest() = default;
TripScreenTest::~TripScreenTest() = default;

void TripScreenTest::SetUp()
{
    DemoScreenTest::SetUp();
    BookingFloatingView::setAnimationsEnabled(false);
    BusinessTravelBookingBaseViewController::setTransitionsEnabled(false);
    CoreDataManager::setSharedInstance(nullptr);
    m_store = std::make_unique<CoreDataManager>(m_dir.filePath(QStringLiteral("trips.sqlite")));
    CoreDataManager::setSharedInstance(m_store.get());
}

void TripScreenTest::TearDown()
{
    m_window.reset();
    CoreDataManager::setSharedInstance(nullptr);
    DemoScreenTest::TearDown();
    BookingFloatingView::setAnimationsEnabled(true);
    BusinessTravelBookingBaseViewController::setTransitionsEnabled(true);
}

} // namespace tvx::test
