#pragma once

#include "BaseTableViewCell.h"
#include "PaymentAccout.h"

class QLabel;

// A paying account: company, account number, bank.
class PaymentAccountCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit PaymentAccountCell(QWidget *parent = nullptr);
    QLabel *companyNameLabel() const { return m_labels[0]; }
    QLabel *accountLabel() const { return m_labels[1]; }
    QLabel *accountDetailLabel() const { return m_labels[2]; }
    void updateDataEntity(const PaymentAccout &account);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_labels[3] = {};
};
