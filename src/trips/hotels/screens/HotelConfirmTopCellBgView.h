#pragma once

#include <QWidget>

// The background of the stay's card on "确认信息": hairlines in grey 211 that set off the strip of
// the card's three function buttons along its bottom edge, 36 points high, in thirds.
class HotelConfirmTopCellBgView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripHeight = 36;

    explicit HotelConfirmTopCellBgView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
