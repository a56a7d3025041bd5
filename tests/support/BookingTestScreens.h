#pragma once

namespace tvx::test {

// The booking container's five pages that this program does not register itself, as plain
// pages (named "bookingPageStandIn<kind>") that read what the real pages read.
void registerBookingPageStandIns();
// The choosers the booking forms open by name (applicant, department, budget department,
// address book, car address, travellers, calendar, cities) and the trip plan every booking ends
// on, registered as the application registers them.
void registerBookingChoosers();

} // namespace tvx::test
