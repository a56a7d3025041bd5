#pragma once

#include "CommonTableViewCell.h"

// The star and price row of the hotel search form: "星级价格" and the panel's description.
class HotelStarPriceCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    static inline const QString kNoLimitText = QStringLiteral("不限 | 不限");
    static double contentWidth(double screenWidth) { return screenWidth - 172; }
    static double heightForRowWithContent(const QString &content, double screenWidth);

    explicit HotelStarPriceCell(QWidget *parent = nullptr);

    QLabel *contentLabel() { return detailTextLabel(); }
    // A choice shows in #222222, "不限 | 不限" in #999999; an empty text leaves the label as it is.
    void setContent(const QString &content);

protected:
    void layoutSubviews() override;
};
