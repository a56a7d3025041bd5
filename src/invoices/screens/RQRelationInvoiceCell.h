#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>

class QLabel;

// A special invoice's link to a bill: "关联发票" (state not zero) or "解除关联" (zero), with its icon.
class RQRelationInvoiceCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQRelationInvoiceCell(QWidget *parent = nullptr);

    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *rightLabel() const { return m_rightLabel; }
    qint64 cellRelationState() const { return m_state; }
    void setCellRelationState(qint64 state);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_leftImageView;
    QPointer<QLabel> m_rightLabel;
    qint64 m_state = 0;
};
