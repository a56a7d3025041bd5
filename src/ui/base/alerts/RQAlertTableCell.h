#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>

class QLabel;

// A row of the one-choice list alert: the option's text and the check mark of the chosen row.
class RQAlertTableCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAlertTableCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *markImageView() const { return m_markImageView; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    QLabel *m_markImageView = nullptr;
};
