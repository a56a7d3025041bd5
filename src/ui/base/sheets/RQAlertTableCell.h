#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// One row of the single-choice list alert: the option's text and the mark of the chosen row.
class RQAlertTableCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAlertTableCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    // Hidden on every row but the chosen one.
    QLabel *markImageView() const { return m_markImageView; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel;
    QLabel *m_markImageView;
};
