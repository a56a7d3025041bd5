/*
 * Keeps one shared Operations set in a function-local static, built on first use; install replaces
 * the whole set, and until then both functions are empty.
 */
#include "TripPlanBottomWorkflow.h"

namespace {
TripPlanBottomWorkflow::Operations &installed()
{
    static TripPlanBottomWorkflow::Operations operations;
    return operations;
}
} // namespace

void TripPlanBottomWorkflow::install(Operations operations)
{
    installed() = std::move(operations);
}

const TripPlanBottomWorkflow::Operations &TripPlanBottomWorkflow::operations()
{
    return installed();
}
