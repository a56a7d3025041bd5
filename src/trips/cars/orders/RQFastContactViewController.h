#pragma once

#include "RQDDContactController.h"

// "新增快车联系人" of the second fast-car form: the first version's contact form.
class RQFastContactViewController : public RQDDContactController
{
    Q_OBJECT
public:
    RQFastContactViewController(const QString &contactName, const QString &telNumber, QWidget *parent = nullptr);
};
