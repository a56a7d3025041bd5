#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The bar under the hotel fill-order and confirm screens: the stay's total and the action.
class HotelPriceBottomView : public QWidget
{
    Q_OBJECT
public:
    explicit HotelPriceBottomView(const QString &buttonTitle, QWidget *parent = nullptr);

    void setPrice(double price);
    QLabel *priceLabel() const { return m_price; }
    QPushButton *button() const { return m_button; }

signals:
    void pressed();

private:
    QLabel *m_price = nullptr;
    QPushButton *m_button = nullptr;
};
