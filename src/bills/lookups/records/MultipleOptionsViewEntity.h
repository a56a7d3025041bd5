#pragma once

#include "MultipleOptionsResult.h"

// The state behind the popup option list: the options offered and the committed choice.
class MultipleOptionsViewEntity : public MultipleOptionsResult
{
    Q_GADGET
    TVX_RECORD(MultipleOptionsViewEntity)
public:
    MultipleOptionsViewEntity() = default;
    // A popup over a choice a filter kept as a plain result.
    MultipleOptionsViewEntity(const MultipleOptionsResult &result) : MultipleOptionsResult(result) {}

    // Forgets the choice (ids, names, selection); the options and the bill types stay.
    void clearData();
};
