#pragma once

#include "CommonTableViewCell.h"

// The destination row of the hotel search form: "目的地" and the city (or the located address),
// wrapping onto more lines when it is long.
class HotelDestinationCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    // The content's width on a screen of that width.
    static double contentWidth(double screenWidth) { return screenWidth - 179; }
    // 2/15 of the screen's width, or more for a text taller than one line.
    static double heightForRowWithContent(const QString &content, double screenWidth);

    explicit HotelDestinationCell(QWidget *parent = nullptr);

    QLabel *contentLabel() { return detailTextLabel(); }
    // A text sets it in #202020; an empty one leaves the label as it is.
    void setContent(const QString &content);

protected:
    void layoutSubviews() override;
};
