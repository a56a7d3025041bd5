#pragma once

#include "BaseViewController.h"

// "订单信息" of a fast car: a screen with nothing of its own to show yet.
class DDOrderInformationController : public BaseViewController
{
    Q_OBJECT
public:
    explicit DDOrderInformationController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
