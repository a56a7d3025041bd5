#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A row of the loan and debt reports: what the amount is (or the debtor) and the amount.
class LoanCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit LoanCell(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
};
