#pragma once

#include "SegmentViewController.h"

class RQGetBackPwdViewController;

// "找回密码": the recovery by e-mail and by phone as two pages.
class RQGetBackPwdController : public SegmentViewController
{
    Q_OBJECT
public:
    explicit RQGetBackPwdController(QWidget *parent = nullptr);

    static RQGetBackPwdController *segmentGetBackPwdController();

    RQGetBackPwdViewController *emailPage() const;
    RQGetBackPwdViewController *phonePage() const;
};
