#pragma once

#include "BaseEntityList.h"
#include "RQSearchFieldOther.h"

#include <optional>

// A page of a field's generic lookup values.
class RQSearchFieldOtherList : public EntityList<RQSearchFieldOther>
{
    Q_GADGET
    TVX_RECORD(RQSearchFieldOtherList)
public:
    std::optional<RQSearchFieldOther> dataAtIndex(qsizetype index) const;
};
