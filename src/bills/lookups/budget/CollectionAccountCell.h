#pragma once

#include "BaseTableViewCell.h"
#include "PaymentAccout.h"

class QLabel;

// A receiving account: holder, account number, bank.
class CollectionAccountCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit CollectionAccountCell(QWidget *parent = nullptr);
    QLabel *nameLabel() const { return m_labels[0]; }
    QLabel *accountLabel() const { return m_labels[1]; }
    QLabel *addressLabel() const { return m_labels[2]; }
    void updateDataEntity(const PaymentAccout &account);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_labels[3] = {};
};
