#pragma once

#include <QString>
#include <functional>

// The beep of every scanner. Each sound file becomes one player on first use and is kept;
// without the multimedia module or a sound output nothing plays.
class FwSoundHelper
{
public:
    static inline const QString kBeep = QStringLiteral("qrc:/sounds/BEEP.wav");

    static void playSoundFromURL(const QString &url, bool asAlert);
    static void clearSoundCache();
    // How many files have a player (tests).
    static int cachedSoundCount();
    // Replaces playing (tests count beeps); an empty function plays again.
    static void setPlayer(std::function<void(const QString &url)> player);
};
