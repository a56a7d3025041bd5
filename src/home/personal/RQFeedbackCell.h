#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class RQTextField;

// A contact row of the feedback page: a caption and its input.
class RQFeedbackCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFeedbackCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQTextField *textField() const { return m_textField; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQTextField *m_textField = nullptr;
};
