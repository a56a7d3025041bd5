#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class RQTextField;

// A caption and one input: the login name and password rows of the login screen.
class RQLoginCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQLoginCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQTextField *textField() const { return m_textField; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQTextField *m_textField = nullptr;
};
