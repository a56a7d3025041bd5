#pragma once

#include <QString>
#include <functional>

// The beep of every scanner. Each sound file becomes one player on first use and is kept; a file
// that is missing or no sound, or a machine without the multimedia module or a sound output,
// plays nothing, and the next call tries again.
class FwSoundHelper
{
public:
    // The scanners' beep, a file of the application's own sounds (Qt's sound effects play WAV).
    static inline const QString kBeepFile = QStringLiteral("BEEP.wav");
    static inline const QString kBeep = QStringLiteral("qrc:/sounds/BEEP.wav");
    // Where the application's own sounds are.
    static inline const QString kMainBundle = QStringLiteral(":/sounds");

    // The file of that name (with its extension) in the bundle folder, the application's own
    // sounds when none is given.
    static void playSoundFromFile(const QString &fileName, const QString &bundle, bool asAlert);
    static void playSoundFromURL(const QString &url, bool asAlert);
    // The address playSoundFromFile plays; empty without a file name.
    static QString urlOfSoundFile(const QString &fileName, const QString &bundle);
    // The address names a file that a player can be made from (a WAV file here).
    static bool isSoundFile(const QString &url);
    static void clearSoundCache();
    // How many files have a player (tests).
    static int cachedSoundCount();
    // Replaces playing (tests count beeps); an empty function plays again.
    static void setPlayer(std::function<void(const QString &url)> player);
};
