#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <QPushButton>

// The add and remove buttons under a leg of the multi-leg form. Kind bits: 1 add, 2 remove.
class RQFlightBookingAddRemoveCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFlightBookingAddRemoveCell(QWidget *parent = nullptr);

    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    void setCellType(quint32 kind, bool isExistIndex);

private:
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_removeButton;
};
