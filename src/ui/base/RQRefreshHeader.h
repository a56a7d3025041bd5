#pragma once

#include "RQRefreshComponent.h"

// The plain pull-to-refresh header: pulled down at the top of a list.
class RQRefreshHeader : public RQRefreshComponent
{
    Q_OBJECT
public:
    explicit RQRefreshHeader(std::function<void()> refreshingBlock, QWidget *parent = nullptr)
        : RQRefreshComponent(HeaderKind, std::move(refreshingBlock), parent)
    {
    }
};
