#pragma once

#include "BaseTableViewCell.h"

#include <QLabel>
#include <QPointer>


// An invoice's certification state ("1" passed, "0" failed, anything else nothing) and its
// over-standard mark ("001").
class RQCertificationCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCertificationCell(QWidget *parent = nullptr);

    void setCardStatus(const QString &status);
    void setStandard_alertFlag(const QString &flag);
    QLabel *statusLabel() const { return m_statusLabel; }
    QLabel *standardLabel() const { return m_standardLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_statusLabel;
    QPointer<QLabel> m_standardLabel;
};
