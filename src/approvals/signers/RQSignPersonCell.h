#pragma once

#include "BaseTableViewCell.h"

class BaseImageView;
class QLabel;
class SeparatorLineView;

// A person of the add-signer picker: "name [ login - department - post ]" and the mark of the
// chosen row.
class RQSignPersonCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQSignPersonCell(QWidget *parent = nullptr);

    QLabel *signInfoLabel() const { return m_signInfoLabel; }
    BaseImageView *signMark() const { return m_signMark; }
    double divLineHeight() const { return m_divLineHeight; }
    SeparatorLineView *divider() const { return m_divider; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_signInfoLabel = nullptr;
    BaseImageView *m_signMark = nullptr;
    SeparatorLineView *m_divider = nullptr;
    double m_divLineHeight = 0.5;
};
