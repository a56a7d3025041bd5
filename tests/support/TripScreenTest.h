#pragma once

#include "DemoScreenTest.h"

#include <QTemporaryDir>
#include <memory>

class CoreDataManager;

namespace tvx::test {

// Trip screens in the demo window: a trip store of their own in a temporary folder, and the
// floating booking window without its animation.
class TripScreenTest : public DemoScreenTest
{
protected:
    TripScreenTest();
    ~TripScreenTest() override;
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_dir;
    std::unique_ptr<CoreDataManager> m_store;
};

} // namespace tvx::test
