// The key click: a replaced player gets every click; the sound itself never fails a key.
#include "InputClick.h"

#include <gtest/gtest.h>

TEST(InputClick, PlayerGetsEveryClickAndTheSoundNeverFails)
{
    int clicks = 0;
    InputClick::setPlayer([&] { ++clicks; });
    InputClick::playInputClick();
    InputClick::playInputClick();
    EXPECT_EQ(clicks, 2);

    // Back to the sound: with or without a sound output on this machine, clicking just returns.
    InputClick::setPlayer(nullptr);
    InputClick::playInputClick();
    InputClick::playInputClick();
    EXPECT_EQ(clicks, 2);
}
