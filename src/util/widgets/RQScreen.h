#pragma once

#include <QRectF>
#include <QSizeF>

// The "main screen" of the phone-sized application: its bounds in points (the window the
// application runs in) and its scale in pixels per point. The defaults, 375 x 667 at scale 2,
// are the device manager's phone screen; a test may set others.
class RQScreen
{
public:
    static QRectF mainScreenBounds();
    static void setMainScreenSize(const QSizeF &size);
    static double mainScreenScale();
    // 0 or below returns to the default.
    static void setMainScreenScale(double scale);

    // The kind of device the screen belongs to. This platform's window is a phone's; a test
    // may make it a tablet's.
    enum UserInterfaceIdiom { UserInterfaceIdiomPhone = 0, UserInterfaceIdiomPad = 1 };
    static UserInterfaceIdiom userInterfaceIdiom();
    static void setUserInterfaceIdiom(UserInterfaceIdiom idiom);
    static bool isPad() { return userInterfaceIdiom() == UserInterfaceIdiomPad; }

    // How far (manhattan, in points) a finger may tremble between press and lift and still tap.
    static constexpr int kTapSlop = 8;
};
