#pragma once

#include "BaseView.h"

class QPushButton;

// The bar under the flight results: price, departure-time and duration sorts and the filter. It has
// no behaviour of its own; the result list connects its buttons.
class RQTicketListBottomView : public BaseView
{
    Q_OBJECT
public:
    explicit RQTicketListBottomView(QWidget *parent = nullptr);

    QPushButton *priceBtn() const { return m_priceBtn; }
    QPushButton *timeBtn() const { return m_timeBtn; }
    QPushButton *costTimeBtn() const { return m_costTimeBtn; }
    QPushButton *filterBtn() const { return m_filterBtn; }

private:
    QPushButton *m_priceBtn = nullptr;
    QPushButton *m_timeBtn = nullptr;
    QPushButton *m_costTimeBtn = nullptr;
    QPushButton *m_filterBtn = nullptr;
};
