#pragma once

#include <functional>

// The click of a keyboard key. It plays through the machine's sound output, once one is there;
// a machine without sound output stays silent.
class InputClick
{
public:
    static void playInputClick();

    // Replaces what a click does (tests count clicks); null returns to the sound.
    static void setPlayer(std::function<void()> player);
};
