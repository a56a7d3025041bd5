#pragma once

// An option of the hotel filter panel; the check mark is the selection itself, so it lasts as
// long as the filter data holding it.
struct BaseHotelSelected
{
    bool selected = false;
};
