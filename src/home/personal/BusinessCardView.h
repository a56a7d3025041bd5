#pragma once

#include <QWidget>

// The white face of the business card, with a notch on each side at the dashed line.
class BusinessCardView : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessCardView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
