#pragma once

#include "BaseTableViewCell.h"
#include "RQBudgetChildEntity.h"
#include "RQBudgetDetailEntity.h"

#include <QList>

class QLabel;
class RQBudgetChildCell;

// One budget line as a card: its name over one 44-point row per figure shown.
class RQBudgetDetailCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBudgetDetailCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    // The card's name and its figure rows, in order; the rows are rebuilt from these alone.
    void setFigures(const QString &name, const QList<RQBudgetChildEntity> &figures);
    QList<RQBudgetChildEntity> figures() const { return m_figures; }
    const QList<RQBudgetChildCell *> &childCells() const { return m_childCells; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    QList<RQBudgetChildEntity> m_figures;
    QList<RQBudgetChildCell *> m_childCells;
};
