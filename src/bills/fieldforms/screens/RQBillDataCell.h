#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>

class QLabel;

// A line of one text only, which its owner writes; it reports nothing.
class RQBillDataCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBillDataCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_headLabel;
};
