#pragma once

#include "RQLoginCell.h"

// A caption and one password input: the rows of the password change and of the new password.
// The login row in the account screens' larger font, its input masked.
class RQChangePwdCell : public RQLoginCell
{
    Q_OBJECT
public:
    explicit RQChangePwdCell(QWidget *parent = nullptr);
};
