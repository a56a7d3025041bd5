#pragma once

#include <QString>

class CommonTableViewCell;

// What the text rows of the hotel search form share: the caption at the left, the content in the
// 15-point system font beside it, and the row growing with a content taller than one line.
class HotelFormRowMetrics
{
public:
    static constexpr double kOneLineHeight = 21;
    static constexpr int kContentLeft = 100;

    // 2/15 of the screen's width, plus the content's height less 10 when that is taller than
    // one line at the width it is given.
    static double heightForContent(const QString &content, double screenWidth, double contentWidth);
    static void prepareRow(CommonTableViewCell *row, const QString &caption);
    static void placeLabels(CommonTableViewCell *row, double contentWidth);
};
