#pragma once

#include "BaseTableViewCell.h"
#include "RQBudgetChildEntity.h"

class QLabel;

// One 44-point figure row of a budget card: the title on the left, the figure on the right.
class RQBudgetChildCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBudgetChildCell(QWidget *parent = nullptr);

    void setEntity(const RQBudgetChildEntity &entity);
    const RQBudgetChildEntity &entity() const { return m_entity; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }

protected:
    void layoutSubviews() override;

private:
    RQBudgetChildEntity m_entity;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
};
