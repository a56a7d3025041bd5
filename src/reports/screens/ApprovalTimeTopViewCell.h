#pragma once

#include "CommonTableViewCell.h"

class QLabel;

// The bar over an approval-time page: the bill types the report is limited to ("全部单据"
// before a choice), with an arrow, as a tap opens the chooser.
class ApprovalTimeTopViewCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    explicit ApprovalTimeTopViewCell(QWidget *parent = nullptr);
    static ApprovalTimeTopViewCell *initWithNib(QWidget *parent = nullptr) { return new ApprovalTimeTopViewCell(parent); }

    QLabel *contentLabel() const { return m_contentLabel; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_captionLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
};
