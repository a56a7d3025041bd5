#include "DemoDeskRoster.h"

#include "DemoBillDesk.h"
#include "DemoCarDesk.h"
#include "DemoFieldFormDesk.h"
#include "DemoFlightDesk.h"
#include "DemoFlightOrderDesk.h"
#include "DemoInvoiceDesk.h"
#include "DemoLookupDesk.h"
#include "DemoPeopleDesk.h"
#include "DemoPlaceDesk.h"
#include "DemoProfileDesk.h"
#include "DemoReportDesk.h"
#include "DemoHotelDesk.h"
#include "DemoTrainDesk.h"
#include "DemoTrainOrderDesk.h"
#include "DemoCarOrderDesk.h"
#include "DemoTripCarNodeDesk.h"
#include "DemoTripDesk.h"
#include "DemoTripFlightNodeDesk.h"
#include "DemoTripHotelNodeDesk.h"
#include "DemoTripSelfBookedDesk.h"
#include "DemoTripTrainNodeDesk.h"
#include "DemoTripFlowDesk.h"
#include "DemoTripItemsDesk.h"
#include "DemoWorkflowDesk.h"

std::vector<std::unique_ptr<DemoDesk>> DemoDeskRoster::create()
{
    std::vector<std::unique_ptr<DemoDesk>> desks;
    desks.push_back(std::make_unique<DemoProfileDesk>());
    desks.push_back(std::make_unique<DemoPlaceDesk>());
    desks.push_back(std::make_unique<DemoPeopleDesk>());
    // Before the lookups: authorising a colleague changes an invoice of the pool.
    desks.push_back(std::make_unique<DemoInvoiceDesk>());
    desks.push_back(std::make_unique<DemoLookupDesk>());
    desks.push_back(std::make_unique<DemoBillDesk>());
    desks.push_back(std::make_unique<DemoFieldFormDesk>());
    // Before the trip desks, which it asks for the plans of the tickets it lists.
    desks.push_back(std::make_unique<DemoTrainOrderDesk>());
    desks.push_back(std::make_unique<DemoCarOrderDesk>());
    // Before the workflow and trip desks: it reads back and acts on the trip plans it filed.
    desks.push_back(std::make_unique<DemoTripFlowDesk>());
    desks.push_back(std::make_unique<DemoWorkflowDesk>());
    // Before the trip desk, whose plans it lists.
    desks.push_back(std::make_unique<DemoTripItemsDesk>());
    desks.push_back(std::make_unique<DemoTripDesk>());
    // The nodes of the trip desk's plans, kind by kind.
    desks.push_back(std::make_unique<DemoTripFlightNodeDesk>());
    desks.push_back(std::make_unique<DemoTripTrainNodeDesk>());
    desks.push_back(std::make_unique<DemoTripHotelNodeDesk>());
    desks.push_back(std::make_unique<DemoTripCarNodeDesk>());
    desks.push_back(std::make_unique<DemoTripSelfBookedDesk>());
    desks.push_back(std::make_unique<DemoFlightDesk>());
    desks.push_back(std::make_unique<DemoFlightOrderDesk>());
    desks.push_back(std::make_unique<DemoTrainDesk>());
    desks.push_back(std::make_unique<DemoHotelDesk>());
    desks.push_back(std::make_unique<DemoCarDesk>());
    desks.push_back(std::make_unique<DemoReportDesk>());
    return desks;
}
