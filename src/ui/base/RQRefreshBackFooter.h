#pragma once

#include "RQRefreshComponent.h"

// The spring-back load-more footer: dragged up past the end of a list, it springs back once
// the load ends.
class RQRefreshBackFooter : public RQRefreshComponent
{
    Q_OBJECT
public:
    explicit RQRefreshBackFooter(std::function<void()> refreshingBlock, QWidget *parent = nullptr)
        : RQRefreshComponent(FooterKind, std::move(refreshingBlock), parent)
    {
    }
};
