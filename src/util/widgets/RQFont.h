#pragma once

#include <QFont>
#include <functional>

// The application's fonts: the system font scaled by the device's screen class, and the named
// size set. Sizes are screen points (1 point = 1 device-independent pixel).
class RQFont
{
public:
    // The system font at the size times the factor of the screen class.
    static QFont UIFontOfSize(double size);
    static QFont UIBoldFontOfSize(double size);
    // The light system font at the size as given, not scaled.
    static QFont systemLightFontOfSize(double size);

    // The platform's system font at the size as given (what "system 15" means in layouts).
    static QFont systemFontOfSize(double size);
    static QFont boldSystemFontOfSize(double size);

    // The named sizes, as scaled fonts.
    static QFont UIFontSizeBig2();
    static QFont UIFontSizeBig1();
    static QFont UIFontSizeOften1();
    static QFont UIFontSizeOften2();
    static QFont UIFontSizeOften3();
    static QFont UIFontSizeSmall1();
    static QFont UIFontSizeSmall2();

    // The unscaled point values of the named sizes.
    static constexpr double kBig2 = 20, kBig1 = 18, kOften1 = 16, kOften2 = 14, kOften3 = 12,
                            kSmall1 = 11, kSmall2 = 10;

    // 0.85 for screen classes 1 and 2, 1 for 3 to 6, 1.35 for 7 and above.
    static double scaleFactorForScreenClass(qint64 screenClass);
    // The screen class the fonts are scaled for. Without a source it is 3, the class of the
    // 375 x 667 phone screen at scale 2; the launch installs DeviceManager::deviceType as the
    // source (this library stays below the device manager's).
    static qint64 screenClass();
    static void setScreenClassSource(std::function<qint64()> source);

    // The size of a font in screen points, whichever way it was set.
    static double pointsOf(const QFont &font);
    // Sets a font's size in screen points.
    static void setPoints(QFont &font, double points);
};
