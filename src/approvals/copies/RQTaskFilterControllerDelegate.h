#pragma once

class RQCopyFilterEntity;

// Who takes the filter the copy-to task filter hands back.
class RQTaskFilterControllerDelegate
{
public:
    virtual ~RQTaskFilterControllerDelegate() = default;

    virtual void taskFilterControllerDidSelectedFilterEntity(const RQCopyFilterEntity &filterEntity) = 0;
};
