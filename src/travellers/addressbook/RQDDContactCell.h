#pragma once

#include "BaseTableViewCell.h"

// A person of the address book: the name over the first number. The contact row of the car
// order screens, which the address-book picker draws its rows with.
class RQDDContactCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQDDContactCell(QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numLabel() const { return m_numLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_nameLabel = nullptr;
    QLabel *m_numLabel = nullptr;
};
