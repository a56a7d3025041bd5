#pragma once

// What a screen needs to know of the tab-bar controller it lies in: the bar's height, which a
// tab's own screens give up, and whether the bar is hidden.
class RQTabBarHost
{
public:
    static constexpr int kTabBarHeight = 49;

    virtual ~RQTabBarHost() = default;
    virtual bool isTabBarHidden() const = 0;
};
