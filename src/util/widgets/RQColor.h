#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

// The application's named colour palette and the hexadecimal colour readers. Screens take every
// colour from here, never from literals of their own.
class RQColor
{
public:
    static QColor navigationBarColor();
    static QColor navigationBarLightColor();
    static QColor navigationBarDarkColor();
    static QColor bgColor();
    static QColor redTextColor();
    static QColor grayTextColor();
    static QColor blackRightTextColor();
    static QColor leftGrayTextColor();
    static QColor goldenColor();
    static QColor orangeNormalColor();
    static QColor orangeFillColor();
    static QColor darkOrangeFillColor();
    static QColor borderCellColor();
    static QColor borderCellBgColor();
    static QColor blueFillColor();
    static QColor grayCellBgColor();
    static QColor viewBackgroundColor();
    static QColor separatorColor();
    static QColor importantBlueColor();
    static QColor importantOrangeColor();
    static QColor importantBlackColor();
    static QColor ordinaryDeepColor();
    static QColor ordinaryMiddlingColor();
    static QColor ordinaryWeakColor();
    static QColor weakDeepColor();
    static QColor weakMiddlingColor();
    static QColor weakWeakColor();
    static QColor auxiliaryBlueColor();
    static QColor auxiliaryPinkColor();
    static QColor auxiliaryGreenColor();
    static QColor auxiliaryRedColor();
    static QColor auxiliaryOrangeColor();
    static QColor auxiliaryBrownColor();
    static QColor auxiliaryDarkBlueColor();
    static QColor auxiliaryBlackColor();
    // A new colour on every call, each component 0 to 254.
    static QColor randomColor();

    // Platform named colours that the widgets use beside the palette.
    static QColor clearColor() { return QColor(0, 0, 0, 0); }
    static QColor whiteColor() { return QColor(255, 255, 255); }
    static QColor blackColor() { return QColor(0, 0, 0); }
    static QColor lightGrayColor() { return QColor(170, 170, 170); }
    static QColor grayColor() { return QColor(128, 128, 128); }
    static QColor darkGrayColor() { return QColor(85, 85, 85); }

    // "#RRGGBB", "0xRRGGBB" or "RRGGBB" (blanks around allowed) with the given alpha; anything
    // else gives the clear colour.
    static QColor colorWithHexString(const QString &text, double alpha);
    static QColor colorWithHexString(const QString &text);
    // "#" removed; 3 digits doubled, 6 digits opaque, 8 digits RRGGBBAA. Text that does not scan
    // as hexadecimal reads as 0, the clear colour.
    static QColor colorFromHexCode(const QString &text);

    // An image of the size (scale 1) filled with the colour.
    static QImage colorImageWithSize(const QColor &color, const QSizeF &size);
    // A transparent image of the size whose bottom strip of height h / div carries the colour:
    // the underline of a selected tab title.
    static QImage selectedTitleImageWithSize(const QColor &color, const QSizeF &size, double div);
};
