#pragma once

#include "NqTableViewCell.h"
#include "RQCertificateEntity.h"

// A document of the list: its type, its number (masked unless the traveller is from outside the
// company) and "validity  issuing place".
class RQContactCertificatesCell : public NqTableViewCell
{
    Q_OBJECT
public:
    RQContactCertificatesCell(RQTableView *tableView, bool deletable, QWidget *parent = nullptr);

    void setIsOutCompany(bool outCompany) { m_isOutCompany = outCompany; }
    void setIsShowDetail(bool show);
    void setEntity(const RQCertificateEntity &entity);

    QLabel *certificateNameLabel() const { return m_nameLabel; }
    QLabel *certificateNumberLabel() const { return m_numberLabel; }
    QLabel *certificateDetailLabel() const { return m_detailLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_nameLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    bool m_isOutCompany = false;
};
