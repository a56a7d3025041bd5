#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class RQTextField;

// A caption and one password input: the rows of the password change and of the new password.
class RQChangePwdCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQChangePwdCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQTextField *textField() const { return m_textField; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQTextField *m_textField = nullptr;
};
