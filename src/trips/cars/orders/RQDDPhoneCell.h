#pragma once

#include "BaseTableViewCell.h"

class RQTextField;

// The phone number row of the fast-car contact form.
class RQDDPhoneCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQDDPhoneCell(QWidget *parent = nullptr);

    RQTextField *phoneTextField() const { return m_phoneTextField; }

protected:
    void layoutSubviews() override;

private:
    RQTextField *m_phoneTextField = nullptr;
};
