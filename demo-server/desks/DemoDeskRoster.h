#pragma once

#include "DemoDesk.h"

#include <memory>
#include <vector>

// Every desk of the demo back end, asked in this order.
class DemoDeskRoster
{
public:
    static std::vector<std::unique_ptr<DemoDesk>> create();
};
