#pragma once

#include "BaseView.h"

class RQBaseButton;

// The to-do page's bottom bar: select all, return one bill, agree to the selected bills.
class RQInvoiceVettingBottomView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit RQInvoiceVettingBottomView(QWidget *parent = nullptr);

    RQBaseButton *tuihuiButton() const { return m_tuihuiButton; }
    RQBaseButton *agreeButton() const { return m_agreeButton; }
    RQBaseButton *selectedButton() const { return m_selectedButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RQBaseButton *m_tuihuiButton = nullptr;
    RQBaseButton *m_agreeButton = nullptr;
    RQBaseButton *m_selectedButton = nullptr;
};
