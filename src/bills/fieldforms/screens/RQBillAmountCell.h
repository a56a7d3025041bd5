#pragma once

#include "BaseTableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>


// The bill's total: its title, the amount with its unit, an over-budget mark and the
// budget-detail button.
class RQBillAmountCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBillAmountCell(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QPushButton *tailButton() const { return m_tailButton; }
    QLabel *tailLabel() const { return m_tailLabel; }
    // The amount with its unit: golden, red while over budget, the unit in black.
    void setAmount(const QString &amountWithUnit);
    void setTailLabelHidden(bool hidden);
    void setTailButtonHidden(bool hidden);

protected:
    void layoutSubviews() override;

private:
    void paintAmount();

    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_amountLabel;
    QPointer<QLabel> m_tailLabel;
    QPointer<QPushButton> m_tailButton;
    QString m_amount;
};
