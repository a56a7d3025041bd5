#pragma once

#include "BaseTableViewCell.h"
#include "PassengerEntity.h"

#include <QPointer>

#include <QLabel>
#include <QPushButton>

// A traveller of a booking form: the name and the masked document number (in full for a
// traveller from outside the company), with a delete button where the traveller may be removed.
class RQPassengerCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQPassengerCell(QWidget *parent = nullptr);

    void setPassenger(const PassengerEntity &passenger, bool deletable);
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    QPushButton *deleteButton() const { return m_deleteButton; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_numberLabel;
    QPointer<QPushButton> m_deleteButton;
};
