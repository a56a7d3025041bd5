#pragma once

#include <QPushButton>

// The full-screen black button behind a sheet: its alpha dims what lies below, a tap closes.
class QrnDimButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QrnDimButton(QWidget *parent = nullptr);

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_alpha = 1;
};
