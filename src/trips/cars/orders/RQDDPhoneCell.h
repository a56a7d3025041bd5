#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class RQTextField;

// The phone number row of the fast-car contact form.
class RQDDPhoneCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQDDPhoneCell(QWidget *parent = nullptr);

    QLabel *captionLabel() const { return m_captionLabel; }
    RQTextField *phoneTextField() const { return m_phoneTextField; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_captionLabel = nullptr;
    RQTextField *m_phoneTextField = nullptr;
};
