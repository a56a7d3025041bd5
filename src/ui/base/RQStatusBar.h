#pragma once

// The phone's status bar above every screen: 20 points high unless the application hides it.
// Screens and the HUD leave that band free.
class RQStatusBar
{
public:
    static constexpr int kHeight = 20;
    static constexpr int kNavigationBarHeight = 44;
    static bool isHidden();
    static void setHidden(bool hidden);
    // 20 while shown, 0 while hidden.
    static int height();
};
