#pragma once

#include "BaseEntity.h"

#include <QList>
#include <QVariant>

// One invoice of the employee's invoice pool, or one detail line of it (goods or a service with
// its tax rate): both are this record. The id travels under "id". The three amounts read back
// with two decimals ("0.00" when empty or not a number), worked out in cents.
class InvoiceInfoPageApp : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "invoice_id:id")
    Q_PROPERTY(QString ROW_ID MEMBER ROW_ID)
    Q_PROPERTY(QString authorized_person MEMBER authorized_person)
    Q_PROPERTY(QString authorized_person_name MEMBER authorized_person_name)
    Q_PROPERTY(QString invoice_id MEMBER invoice_id)
    Q_PROPERTY(QString invoice_type_label MEMBER invoice_type_label)
    Q_PROPERTY(QString invoice_type_value MEMBER invoice_type_value)
    Q_PROPERTY(QString operation MEMBER operation)
    Q_PROPERTY(QString is_edit MEMBER is_edit)
    Q_PROPERTY(QString corpid MEMBER corpid)
    Q_PROPERTY(QString invoice_name MEMBER invoice_name)
    Q_PROPERTY(QString invoice_type MEMBER invoice_type)
    Q_PROPERTY(QString attrValue MEMBER attrValue)
    Q_PROPERTY(QString invoice_code MEMBER invoice_code)
    Q_PROPERTY(QString invoice_num MEMBER invoice_num)
    Q_PROPERTY(QString invoice_date MEMBER invoice_date)
    Q_PROPERTY(QString check_code MEMBER check_code)
    Q_PROPERTY(QString buyer_name MEMBER buyer_name)
    Q_PROPERTY(QString buyer_payer_num MEMBER buyer_payer_num)
    Q_PROPERTY(QString buyer_addr MEMBER buyer_addr)
    Q_PROPERTY(QString buyer_tel MEMBER buyer_tel)
    Q_PROPERTY(QString buyer_bank MEMBER buyer_bank)
    Q_PROPERTY(QString buyer_account_num MEMBER buyer_account_num)
    Q_PROPERTY(QString seller_name MEMBER seller_name)
    Q_PROPERTY(QString seller_payer_num MEMBER seller_payer_num)
    Q_PROPERTY(QString seller_addr MEMBER seller_addr)
    Q_PROPERTY(QString seller_tel MEMBER seller_tel)
    Q_PROPERTY(QString seller_bank MEMBER seller_bank)
    Q_PROPERTY(QString seller_account_num MEMBER seller_account_num)
    Q_PROPERTY(QString invoice_count MEMBER invoice_count)
    Q_PROPERTY(QString tax_free_amount READ tax_free_amount WRITE setTax_free_amount)
    Q_PROPERTY(QString tax_amount READ tax_amount WRITE setTax_amount)
    Q_PROPERTY(QString amount READ amount WRITE setAmount)
    Q_PROPERTY(QString item01 MEMBER item01)
    Q_PROPERTY(QString item02 MEMBER item02)
    Q_PROPERTY(QString item03 MEMBER item03)
    Q_PROPERTY(QString item04 MEMBER item04)
    Q_PROPERTY(QString item05 MEMBER item05)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString sts MEMBER sts)
    Q_PROPERTY(QString createBy MEMBER createBy)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString modifyBy MEMBER modifyBy)
    Q_PROPERTY(QString modifyTime MEMBER modifyTime)
    Q_PROPERTY(QList<InvoiceInfoPageApp> detailData MEMBER detailData)
    Q_PROPERTY(QString detail_name MEMBER detail_name)
    Q_PROPERTY(QString tax_rate MEMBER tax_rate)
    Q_PROPERTY(QString tax_rate_label MEMBER tax_rate_label)
    Q_PROPERTY(QString tax_rate_value MEMBER tax_rate_value)
    TVX_RECORD(InvoiceInfoPageApp)
public:
    QString ROW_ID;
    QString authorized_person;
    QString authorized_person_name;
    QString invoice_id;
    QString invoice_type_label;
    QString invoice_type_value;
    QString operation;
    QString is_edit;
    QString corpid;
    QString invoice_name;
    QString invoice_type;
    QString attrValue;
    QString invoice_code;
    QString invoice_num;
    QString invoice_date;
    QString check_code;
    QString buyer_name;
    QString buyer_payer_num;
    QString buyer_addr;
    QString buyer_tel;
    QString buyer_bank;
    QString buyer_account_num;
    QString seller_name;
    QString seller_payer_num;
    QString seller_addr;
    QString seller_tel;
    QString seller_bank;
    QString seller_account_num;
    QString invoice_count;
    QString tax_free_amount() const { return normalisedAmount(m_tax_free_amount); }
    void setTax_free_amount(const QString &value) { m_tax_free_amount = value; }
    QString tax_amount() const { return normalisedAmount(m_tax_amount); }
    void setTax_amount(const QString &value) { m_tax_amount = value; }
    QString amount() const { return normalisedAmount(m_amount); }
    void setAmount(const QString &value) { m_amount = value; }
    QString item01;
    QString item02;
    QString item03;
    QString item04;
    QString item05;
    QString status;
    QString sts;
    QString createBy;
    QString createTime;
    QString modifyBy;
    QString modifyTime;
    QList<InvoiceInfoPageApp> detailData;
    QString detail_name;
    QString tax_rate;
    QString tax_rate_label;
    QString tax_rate_value;

    // Fields by the name a template column gives; an unknown name reads as nothing and takes
    // nothing.
    QVariant valueForKey(const QString &key) const;
    bool setValueForKey(const QString &key, const QVariant &value);

    static QString normalisedAmount(const QString &stored);

private:
    QString m_tax_free_amount;
    QString m_tax_amount;
    QString m_amount;
};
