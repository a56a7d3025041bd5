#pragma once

#include "BaseTableViewCell.h"
#include "InvoiceEntity.h"

class BaseImageView;
class QLabel;

// A row of my bills: bill number, type, amount, the company, the remark, the status (a draft
// reads "草稿" in red), the attachment mark and a delegation tag.
class InvoiceListCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit InvoiceListCell(QWidget *parent = nullptr);

    void setDataSource(const InvoiceEntity &entry);

    QLabel *billnumberLabel() const { return m_billnumberLabel; }
    QLabel *billTypeLabel() const { return m_billTypeLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *companynameLabel() const { return m_companynameLabel; }
    QLabel *memoLabel() const { return m_memoLabel; }
    QLabel *billStatusLabel() const { return m_billStatusLabel; }
    QLabel *layoutLabel() const { return m_layoutLabel; }
    QString statusIconName() const;
    BaseImageView *billStatusImageView() const { return m_billStatusImageView; }
    QWidget *attachmentsImageView() const { return m_attachmentsImageView; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_billnumberLabel = nullptr;
    QLabel *m_billTypeLabel = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_companynameLabel = nullptr;
    QLabel *m_memoLabel = nullptr;
    QLabel *m_billStatusLabel = nullptr;
    QLabel *m_layoutLabel = nullptr;
    QLabel *m_attachmentsImageView = nullptr;
    BaseImageView *m_billStatusImageView = nullptr;
};
