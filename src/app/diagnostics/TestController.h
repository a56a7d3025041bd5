#pragma once

#include "BaseViewController.h"

// An empty screen for trying layouts: white, with a right bar button titled "test".
class TestController : public BaseViewController
{
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;

    void change();

public slots:
    void pressLeftBarButton(QObject *sender) override;
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
};
