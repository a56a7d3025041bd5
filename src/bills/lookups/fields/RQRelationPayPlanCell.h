#pragma once

#include "BaseTableViewCell.h"
#include "RQRelationPayPlanEntity.h"

class QLabel;

// A pay plan: number and payment method, payee and what is left to pay, remark and date.
class RQRelationPayPlanCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQRelationPayPlanCell(QWidget *parent = nullptr);

    QLabel *leftLabel1() const { return m_labels[0]; }
    QLabel *rightLabel1() const { return m_labels[1]; }
    QLabel *leftLabel2() const { return m_labels[2]; }
    QLabel *rightLabel2() const { return m_labels[3]; }
    QLabel *detailLabel() const { return m_labels[4]; }
    QLabel *dateLabel() const { return m_labels[5]; }
    void setDataSource(const RQRelationPayPlanEntity &plan);
    // The row's height at a width: 111 with a one-line remark, taller as the remark wraps.
    static double height(const RQRelationPayPlanEntity &plan, double width);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_labels[6] = {};
};
