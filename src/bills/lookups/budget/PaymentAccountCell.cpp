#include "PaymentAccountCell.h"

#include "RQFont.h"

#include <QLabel>

PaymentAccountCell::PaymentAccountCell(QWidget *parent) : BaseTableViewCell(parent)
{
    for (QLabel *&label : m_labels) {
        label = new QLabel(this);
        label->setFont(RQFont::systemFontOfSize(15));
    }
}

void PaymentAccountCell::updateDataEntity(const PaymentAccout &account)
{
    m_labels[0]->setText(account.accountName);
    m_labels[1]->setText(account.bankAccountNo);
    m_labels[2]->setText(account.bankName);
}

void PaymentAccountCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    for (int i = 0; i < 3; ++i)
        m_labels[i]->setGeometry(15, 8 + i * 24, width() - 30, 22);
}

#include "moc_PaymentAccountCell.cpp"
