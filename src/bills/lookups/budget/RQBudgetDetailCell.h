#pragma once

#include "BaseTableViewCell.h"
#include "RQBudgetDetailEntity.h"

#include <QList>
#include <QPair>

class QLabel;

// One budget line as a card: its name over one 44-point row per figure shown.
class RQBudgetDetailCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBudgetDetailCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    // Figure rows: title and figure text, in order.
    void setFigures(const QString &name, const QList<QPair<QString, QString>> &figures);
    QList<QPair<QString, QString>> figures() const { return m_figures; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    QList<QPair<QString, QString>> m_figures;
    QList<QLabel *> m_rowLabels;
};
