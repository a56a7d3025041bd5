#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A settings row: the caption on the left, the chosen value on the right, a disclosure arrow.
class RQAppSettingCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAppSettingCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *descLabel() const { return m_descLabel; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_headLabel = nullptr;
    QLabel *m_descLabel = nullptr;
};
