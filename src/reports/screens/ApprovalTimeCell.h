#pragma once

#include "BaseTableViewCell.h"

class BaseImageView;
class QLabel;

// A row of the approval-time ranking: a medal (the first three of "TOP 10") or the position
// number, the approver's name and the average time per approval.
class ApprovalTimeCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit ApprovalTimeCell(QWidget *parent = nullptr);

    BaseImageView *contentImageView() const { return m_contentImageView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

protected:
    void layoutSubviews() override;

private:
    BaseImageView *m_contentImageView = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
};
