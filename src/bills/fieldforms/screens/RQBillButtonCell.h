#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <QPushButton>


// The toggle line of a row's invoice fields; selected means the fields are hidden. The button
// itself takes no touches: a tap on the line is the owner's.
class RQBillButtonCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBillButtonCell(QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }
    void setSelectedState(bool hidden);

protected:
    void layoutSubviews() override;

private:
    QPointer<QPushButton> m_button;
};
