#pragma once

#include "BaseTableViewCell.h"
#include "RQColumnViewModel.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

// A bill's total: its title, the amount with its unit, an over-budget mark and the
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
    // The amount with its unit, the last character being the unit: golden, red while over
    // budget, the unit in black.
    void setAmount(const QString &amountWithUnit);
    void setTailLabelHidden(bool hidden);
    void setTailButtonHidden(bool hidden);
    // A template column's total: its name as the title, its value with the column's unit (the
    // unit drawn in black), the mark and the button as the model hides them.
    void configModel(const RQColumnViewModel &model);
    // The model last given, for showing its column's value again.
    const RQColumnViewModel &model() const { return m_model; }

protected:
    void layoutSubviews() override;

private:
    void paintAmount();

    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_amountLabel;
    QPointer<QLabel> m_tailLabel;
    QPointer<QPushButton> m_tailButton;
    QString m_amount;
    qsizetype m_unitLength = 1;
    RQColumnViewModel m_model;
};
