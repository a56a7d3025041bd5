#pragma once

#include "MyOrderSegmentViewController.h"

// "我的订单": the user's flight, hotel, car and train orders, one page each under picture
// segments.
class RQMyOrderViewController : public MyOrderSegmentViewController
{
    Q_OBJECT
public:
    explicit RQMyOrderViewController(QWidget *parent = nullptr);

    // The screen with its four segments and pages, ready to push.
    static RQMyOrderViewController *defaultViewController();
    // Registers the screen under the name the home modules open.
    static void registerScreen();

protected:
    void viewDidLoad() override;
};
