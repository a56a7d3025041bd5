#pragma once

#include "BaseCopyCodingEntity.h"

// An option of the hotel filter panel; the check mark is the selection itself, so it lasts as
// long as the filter data holding it.
class BaseHotelSelected : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(bool selected MEMBER selected)
    TVX_RECORD(BaseHotelSelected)
public:
    bool selected = false;
};
