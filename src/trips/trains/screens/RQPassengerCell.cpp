#include "RQPassengerCell.h"

#include <QLabel>
#include <QPushButton>

RQPassengerCell::RQPassengerCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("passengerNameLabel"));
    m_nameLabel->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    m_numberLabel = new QLabel(this);
    m_numberLabel->setObjectName(QStringLiteral("passengerNumberLabel"));
    m_numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numberLabel->setStyleSheet(QStringLiteral("color: #666666; font-size: 14px;"));
    m_deleteButton = new QPushButton(QStringLiteral("删除"), this);
    m_deleteButton->setObjectName(QStringLiteral("passengerDeleteButton"));
    m_deleteButton->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #FF3B30; font-size: 14px; }"));
}

void RQPassengerCell::setPassenger(const PassengerEntity &passenger, bool deletable)
{
    m_nameLabel->setText(passenger.passengerName().isEmpty() ? passenger.name : passenger.passengerName());
    // Only a traveller from outside the company shows the whole number.
    const bool outside = passenger.empid.isEmpty();
    const QString number = passenger.certificateEntity.idNumber.isEmpty() ? passenger.passengerID() : passenger.certificateEntity.idNumber;
    RQCertificateEntity shown;
    shown.idNumber = number;
    m_numberLabel->setText(outside ? number : shown.secretIdNumber());
    m_deleteButton->setVisible(deletable);
}

void RQPassengerCell::layoutSubviews()
{
    const int w = width();
    const int right = m_deleteButton->isVisible() ? 60 : 15;
    m_nameLabel->setGeometry(15, 0, 110, height());
    m_numberLabel->setGeometry(125, 0, w - 125 - right, height());
    m_deleteButton->setGeometry(w - 55, 0, 45, height());
}

#include "moc_RQPassengerCell.cpp"
