#pragma once

#include <QRectF>
#include <QSizeF>

// The "main screen" of the phone-sized application: its bounds in points (the window the
// application runs in, 375 x 667 unless the launch or a test says otherwise) and its scale
// (device pixels per point, from the platform's primary screen unless set).
class RQScreen
{
public:
    static QRectF mainScreenBounds();
    static void setMainScreenSize(const QSizeF &size);
    static double mainScreenScale();
    // 0 or below returns to the platform's value.
    static void setMainScreenScale(double scale);
};
