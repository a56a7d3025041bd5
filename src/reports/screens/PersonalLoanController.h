#pragma once

#include "BaseViewController.h"

// A screen of the loan reports without content or behaviour of its own; the reports are shown
// by LoanViewController.
class PersonalLoanController : public BaseViewController
{
    Q_OBJECT
public:
    explicit PersonalLoanController(QWidget *parent = nullptr);
};
